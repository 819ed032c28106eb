#pragma once
// The base of every row component of a scroll list: the record it shows, its rectangle, the view
// index it stands for and the name of its template (which names its pool). Pages override the
// hooks; a new record raises OnShow, a recycled row OnHide.

#include <memory>
#include <string>

#include "content/config/data_base.h"
#include "engine/core/object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"
#include "ui/node/base_node.h"

namespace Zun::List {

class ScrollViewNodeBase : public BaseNode, public kiosa::ui::IPointerClickHandler, public kiosa::ui::IPointerDownHandler {
 public:
  using Record = std::shared_ptr<cfg::DataBase>;

  kiosa::Handle<kiosa::ui::RectTransform> rect;
  int iCurListIndex = -1;
  std::string sNodeName;

  const Record& itemData() const { return itemData_; }
  /// A different record is stored and shown (OnShow); the same record changes nothing.
  void SetitemData(Record record);

  virtual void OnPointerDown(kiosa::ui::PointerEventData& eventData) { (void)eventData; }
  virtual void OnPointerClick(kiosa::ui::PointerEventData& eventData) { (void)eventData; }
  virtual void OnShow(const Record& userData) { (void)userData; }
  virtual void OnHide(const Record& userData) { (void)userData; }
  virtual void OnInit() {}

  /// Takes the rectangle, then OnInit.
  void Init();
  /// Drops the record without OnShow, then OnHide with no record.
  void Recycle();

  void onPointerClick(kiosa::ui::PointerEventData& e) override { OnPointerClick(e); }
  void onPointerDown(kiosa::ui::PointerEventData& e) override { OnPointerDown(e); }

 private:
  friend class ScrollNodePool;
  Record itemData_;
  bool free_ = false;  // kept by its pool
};

}  // namespace Zun::List
