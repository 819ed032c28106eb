#pragma once
// The SDK page's "Test" sub-page: seven buttons raising the debug events the game listens to,
// and a runner that finds a class, one of its public methods and an instance by name, takes
// typed parameter rows, calls the method through the type registry and can use the result as the
// next instance. Built once, kept while hidden.

#include <string>
#include <utility>
#include <vector>

#include "debugpanel/pages/method_runner.h"
#include "debugpanel/shell/debug_page_base.h"
#include "engine/rt/class_info.h"
#include "engine/rt/value.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace Zun {

class DebugPageTest : public DebugSubPageBase {
 public:
  std::string sMethod, sClsType, sInstance;
  MethodRunner::ParamRows lParams;
  kiosa::Handle<kiosa::ui::RectTransform> paramListContainer;
  kiosa::Handle<kiosa::ui::InputField> methodInputField;
  kiosa::Handle<kiosa::ui::Text> txt_result;
  kiosa::rt::Value resultObj;
  kiosa::rt::Value curInstance;
  const kiosa::rt::ClassInfo* curType = nullptr;
  const kiosa::rt::MethodInfo* curMethod = nullptr;

  std::string sName() const override { return "Test"; }
  int iOrder() const override { return 4; }
  WID::EleNodePtr GetNode() override;
  WID::StyleDict GetStyles() override;
  void ExOperation() override;

  void OnGetClass();
  void OnGetMethon();
  void OnGetInstance();
  void OnExecuteMethod();
  void OnClearList();
  /// The result of the last run becomes the instance.
  void OnResultToInstance();
  /// The arguments of the rows; throws MethodRunner::ArgumentRangeError.
  std::vector<kiosa::rt::Value> GetParams();
  void GenerateParamNode(kiosa::SceneObject& parent, const std::string& type);

 private:
  void SetOutput(const char* labelPath, const std::string& text);
  void ShowInstance();
  /// The two Error lines of a failed run or lookup: the message, then where.
  static void LogFailure(const std::string& message, const std::string& signature);
  /// Bumped by OnClearList: a row destroyed with the old list no longer writes into the new one.
  int paramGeneration_ = 0;
};

}  // namespace Zun
