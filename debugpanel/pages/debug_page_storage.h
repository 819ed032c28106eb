#pragma once
// A tool page over the main window listing every key of local storage's index (full keys, the
// index's own among them). Selecting one shows its value readable (JSON indented, escapes
// decoded) and puts the key and the stored text, exactly as stored, into the two inputs. Buttons
// remove the selected key, remove every key, store the inputs' value under their key, and copy
// the value input to the clipboard. Every rebuild of the list clears the selection.

#include <string>

#include "debugpanel/shell/debug_page_base.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"

namespace Zun {

class DebugPageStorage : public DebugSubPageBase {
 public:
  static constexpr const char* kEmptyKeyWarning = "Page_Storage: empty key, nothing stored";

  std::string sKeyToStore;
  std::string sValueToStore;
  kiosa::Handle<kiosa::ui::ToggleGroup> toggleGroup;
  kiosa::Handle<kiosa::ui::Text> text_valueData;
  kiosa::Handle<kiosa::ui::Toggle> toggle_selected;
  std::string sSelectedKey;
  kiosa::Handle<kiosa::ui::InputField> text_key;
  kiosa::Handle<kiosa::ui::InputField> text_Value;

  std::string sName() const override { return "Page_Storage"; }
  int iOrder() const override { return 0; }
  WID::EleNodePtr GetNode() override;
  WID::StyleDict GetStyles() override;
  void ExOperation() override;
  void start() override { UpdateStorageDataNodes(); }
  void update() override;

  void UpdateStorageDataNodes();
  void ClearStorageDataNodes();
  kiosa::SceneObject& GenerateKeyItem(const std::string& sTitle, kiosa::ui::ToggleGroup& group);
  void ChangeValueData();
  void OnBtnRemoveSelected();
  void OnBtnRemoveAll();
  /// Stores sValueToStore under sKeyToStore; an empty key stores nothing and warns.
  void OnBtnConfirm();
  void OnBtnCopy();
  void OnBtnClose();

  /// The text the value display shows for a stored text: JSON indented with its leading white
  /// space removed (the text itself when it is no JSON), then escapes decoded.
  static std::string ReadableValue(const std::string& stored);

 private:
  /// `fullKey` without the application's name and "_"; a key shorter than that as it is.
  static std::string LocalKey(const std::string& fullKey);
};

}  // namespace Zun
