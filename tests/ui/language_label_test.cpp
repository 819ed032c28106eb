// Localised labels: a label keeps the key it woke with, shows the key's text with no-break spaces
// and shows it anew on every language change, for both label kinds; a destroyed label is left out.

#include <gtest/gtest.h>

#include <string>

#include "content/language/i_language_common.h"
#include "engine/ui/text.h"
#include "tests/ui/content_ui_fixture.h"
#include "ui/language/language_label.h"

namespace Zun::Testing {
namespace {

constexpr const char* kNbsp = "\u00A0";

class LanguageLabels : public ContentUiTest {
 protected:
  void SetUp() override {
    ContentUiTest::SetUp();
    WriteTable("tblanguage", R"([
      {"id": "Greeting", "des": "", "CN": "你好 世界", "US": "Hello world", "JP": "こんにちは"},
      {"id": "Gold", "des": "one place", "CN": "{0} 金币", "US": "{0} gold"}])");
  }
  /// A node with a label of kind T showing `key`, then the localising component L.
  template <class T, class L>
  T& Label(const std::string& key) {
    kiosa::SceneObject* node = UiNode(key, Canvas());
    T* text = node->addComponent<T>();
    text->setText(key);
    node->addComponent<L>();
    return *text;
  }
  static std::string Nbsp(std::string text) {
    for (size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at)) text.replace(at, 1, kNbsp);
    return text;
  }
};

TEST_F(LanguageLabels, EveryLabelShowsItsKeyAgainAfterALanguageSwitch) {
  StartContent();
  ILanguageCommon& language = *zun::language();
  language.SetCustomLanguage("US");
  kiosa::ui::Text& greeting = Label<kiosa::ui::Text, LanguageComp>("Greeting");
  kiosa::ui::TxpText& gold = Label<kiosa::ui::TxpText, LanguageComTXPro>("Gold");
  kiosa::ui::Text& unknown = Label<kiosa::ui::Text, LanguageComp>("NoSuchKey");
  EXPECT_EQ(greeting.text(), Nbsp("Hello world")) << "shown when the node wakes";

  struct Case {
    const char* language;
    std::string greeting;
    std::string gold;  // a key with a place: shown with the place unfilled
  } cases[] = {
      {"CN", "你好 世界", "{0} 金币"},
      {"JP", "こんにちは", "{0} gold"},  // a missing text falls back to US
      {"US", "Hello world", "{0} gold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    language.SetCustomLanguage(c.language);
    EXPECT_EQ(greeting.text(), Nbsp(c.greeting));
    EXPECT_EQ(gold.text(), Nbsp(c.gold));
    EXPECT_EQ(unknown.text(), "NoSuchKey");
    EXPECT_EQ(greeting.gameObject().getComponent<LanguageComp>()->sKeyString, "Greeting") << "the key is kept";
  }
  EXPECT_NE(greeting.text().find(kNbsp), std::string::npos) << "no ordinary space is left to break at";
}

TEST_F(LanguageLabels, ALabelOfTheOtherKindIsNotTaken) {
  StartContent();
  zun::language()->SetCustomLanguage("US");
  kiosa::SceneObject* node = UiNode("both", Canvas());
  kiosa::ui::TxpText* package = node->addComponent<kiosa::ui::TxpText>();
  package->setText("Greeting");
  LanguageComp* plain = node->addComponent<LanguageComp>();
  EXPECT_EQ(plain->TextComp(), nullptr) << "LanguageComp keeps a UI text, not the text package's";
  EXPECT_EQ(package->text(), "Greeting");
}

TEST_F(LanguageLabels, ADestroyedLabelLeavesTheChangeNotification) {
  StartContent();
  ILanguageCommon& language = *zun::language();
  language.SetCustomLanguage("US");
  kiosa::ui::Text& kept = Label<kiosa::ui::Text, LanguageComp>("Greeting");
  kiosa::ui::Text& gone = Label<kiosa::ui::Text, LanguageComp>("Gold");
  kiosa::destroy(&gone.gameObject());
  Frames();
  language.SetCustomLanguage("CN");
  EXPECT_EQ(kept.text(), Nbsp("你好 世界"));
}

}  // namespace
}  // namespace Zun::Testing
