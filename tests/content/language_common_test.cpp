/*
 * Drives the language module over a small text table and checks which text a lookup gives, where
 * the current language comes from and who hears of a change. The first fixture writes the table,
 * loads the configuration and hands out the module through Ready, which marks start-up as complete
 * because lookups give back the key until then. Tests steer the language through shared state: the
 * host's answer and request list, the editor flag and the SDK settings. The second fixture runs
 * the same lookups with kernel services and a fake host, so the question travels through the
 * bridge.
 */
#include <gtest/gtest.h>

#include "engine/platform/fake_host.h"
#include "tests/content/content_module_fixture.h"

namespace Zun::Testing {
namespace {

using kiosa::LogType;

// "Lines": a backslash and an n in US, a real line break in CN.
constexpr const char* kLanguageRows = R"([
  {"id": "Hello", "CN": "你好", "US": "Hello", "JP": "こんにちは", "BR": "Olá"},
  {"id": "OnlyUS", "CN": "-", "US": "Only in US", "KR": ""},
  {"id": "NoText", "des": "no text in any column"},
  {"id": "Lines", "US": "one\\ntwo\\n", "CN": "already\nbroken"},
  {"id": "Percent", "US": "Got %s gold and %s gems"},
  {"id": "Braced", "US": "Got {1} gems and {0} gold"},
  {"id": "TooFew", "US": "Got {1}"}
])";

class LanguageModule : public ContentModuleTest {
 protected:
  // The table is written before the configuration is loaded, so that the load finds its rows.
  LanguageModule() {
    WriteTable("tblanguage", kLanguageRows);
    LoadedConfig();
  }
  /// The language module after start-up has completed, in `code`.
  LanguageCommon& Ready(std::optional<std::string> code = "US") {
    LanguageCommon& language = *ModuleEntry::GetModuleInternal<LanguageCommon>();
    zun::SetbInitComplete(true);
    // Without a code the language is left as it was. That differs from
    // SetCustomLanguage(std::nullopt), which drops the language so that the next read asks again.
    if (code) language.SetCustomLanguage(*code);
    return language;
  }
  // Counts over the whole request list, so a test that asks several times compares with an earlier
  // count.
  size_t LanguageQuestions() const {
    return std::count(HostPackage::Requests().begin(), HostPackage::Requests().end(), "PackageCommon/GetLanguage");
  }
};

TEST_F(LanguageModule, GivesKeysBackUntilStartUpHasCompleted) {
  LanguageCommon& language = *ModuleEntry::GetModuleInternal<LanguageCommon>();
  // Both hold before start-up has completed, so neither tells whether texts are being served yet.
  EXPECT_TRUE(language.bInitEnd);
  EXPECT_EQ(zun::language(), &language);
  // The choice is remembered although lookups still give keys: once the flag is set, the same call
  // gives the CN text without a second set.
  language.SetCustomLanguage("CN");
  EXPECT_EQ(language.Get("Hello"), "Hello");
  zun::SetbInitComplete(true);
  EXPECT_EQ(language.Get("Hello"), "你好");
  EXPECT_EQ(language.Get(""), "");
}

struct Lookup {
  const char* language;
  const char* key;
  const char* text;
};

TEST_F(LanguageModule, FallsBackToUsThenToTheKey) {
  LanguageCommon& language = Ready();
  // The OnlyUS cases tell the US step from the key step, because that row's US text differs from
  // its key; "Hello" is both.
  for (const Lookup& c : {Lookup{"CN", "Hello", "你好"}, Lookup{"JP", "Hello", "こんにちは"},
                          Lookup{"KR", "Hello", "Hello"},           // empty column: US
                          Lookup{"CN", "OnlyUS", "Only in US"},      // "-" cell: US
                          Lookup{"KR", "OnlyUS", "Only in US"},      // "" cell: US
                          Lookup{"XX", "Hello", "Hello"},            // unknown code: US
                          Lookup{"CN", "NoText", "NoText"},          // no text at all: the key
                          Lookup{"CN", "Unknown", "Unknown"}}) {    // no row: the key
    SCOPED_TRACE(std::string(c.language) + " " + c.key);
    language.SetCustomLanguage(c.language);
    EXPECT_EQ(language.Get(c.key), c.text);
  }
}

TEST_F(LanguageModule, WrittenLineBreaksBecomeLineBreaks) {
  LanguageCommon& language = Ready("US");
  // The raw literal keeps both backslashes, JSON parsing leaves one backslash and an n, and the
  // lookup turns each such pair into a break, the one at the end included.
  EXPECT_EQ(language.Get("Lines"), "one\ntwo\n");
  language.SetCustomLanguage("CN");
  EXPECT_EQ(language.Get("Lines"), "already\nbroken");
}

TEST_F(LanguageModule, FillsPercentAndNumberedPlaces) {
  ILanguageCommon& language = Ready("US");
  EXPECT_EQ(language.Get("Percent", 5, 2), "Got 5 gold and 2 gems");
  // Numbers count from zero and pick by position: with 5 and 2, {1} gives 2 and {0} gives 5,
  // whatever their order in the text.
  EXPECT_EQ(language.Get("Braced", 5, 2), "Got 2 gems and 5 gold");
  EXPECT_EQ(language.Get("Hello", "ignored"), "Hello");
  EXPECT_EQ(language.Get("Unknown %s", "key"), "Unknown key");  // a missing key is its own text
  // Checked before the misfit below, so a surplus argument and a missing key are shown to log no
  // error.
  EXPECT_TRUE(Messages(LogType::Error).empty());
  // {1} needs a second argument. With only one, the text comes back unfilled and one error is
  // logged.
  EXPECT_EQ(language.Get("TooFew", 1), "Got {1}");
  ASSERT_EQ(Messages(LogType::Error).size(), 1u);
  EXPECT_EQ(Messages(LogType::Error)[0].rfind("[zun.error] LanguageCommon: the text of \"TooFew\" does not fit its 1 argument(s): ", 0), 0u);
  LanguageCommon& module = Ready("US");
  EXPECT_TRUE(module.IsNeedParam("Percent"));
  EXPECT_TRUE(module.IsNeedParam("Braced"));
  EXPECT_FALSE(module.IsNeedParam("Hello"));
}

struct HostAnswer {
  std::optional<std::string> answer;
  const char* language;
};

TEST_F(LanguageModule, TakesTheFirstKnownCodeInTheHostsAnswer) {
  zun::Init(nullptr);
  // Outside the editor, an answer without a known code ends at US, as "en", the empty answer and
  // no answer show.
  zun::instance()->bEditor = false;
  // Parts that are no known code are passed over: in "zh-Hant-TW" neither "zh" nor "Hant" counts,
  // so TW is taken. "ja_JP" shows that an underscore separates parts too.
  for (const HostAnswer& c : {HostAnswer{"zh-CN", "CN"}, HostAnswer{"pt-BR", "BR"}, HostAnswer{"es-US", "US"},
                              HostAnswer{"ja_JP", "JP"}, HostAnswer{"zh-Hant-TW", "TW"}, HostAnswer{"vi-VN", "VN"},
                              HostAnswer{"en", "US"}, HostAnswer{"", "US"}, HostAnswer{std::nullopt, "US"}}) {
    SCOPED_TRACE(c.answer.value_or("(nothing)"));
    HostPackage::HostLanguage() = c.answer;
    LanguageCommon& language = Ready(std::nullopt);
    language.SetCustomLanguage(std::nullopt);  // ask again
    // Counted after the language was dropped and before the first read, so the two reads below
    // must add exactly one request.
    const size_t asked = LanguageQuestions();
    EXPECT_EQ(language.GetCustomLanguage(), c.language);
    EXPECT_EQ(language.GetCustomLanguage(), c.language);
    EXPECT_EQ(LanguageQuestions(), asked + 1);  // once while the language stays set
  }
}

struct DefaultCase {
  bool editor;
  bool noShowSimulation;
  const char* setting;
  const char* language;
};

TEST_F(LanguageModule, WithoutAHostCodeTakesTheEditorsOrTheSettingsLanguage) {
  zun::Init(nullptr);
  // A known setting wins over the editor flag, as DE shows. An unknown one is not treated like an
  // empty one: outside the editor "klingon" gives CN, but an empty setting gives US.
  for (const DefaultCase& c : {DefaultCase{true, false, "", "CN"}, DefaultCase{true, true, "", "US"},
                               DefaultCase{false, false, "", "US"}, DefaultCase{false, false, "JP", "JP"},
                               DefaultCase{true, true, "DE", "DE"}, DefaultCase{false, false, "klingon", "CN"}}) {
    SCOPED_TRACE(std::string("editor ") + (c.editor ? "on" : "off") + ", setting " + c.setting);
    zun::instance()->bEditor = c.editor;
    SDKConfig::instance().bNoShowSimulation = c.noShowSimulation;
    SDKConfig::instance().language = c.setting;
    LanguageCommon& language = Ready(std::nullopt);
    // Drops the language kept from the previous round, which would otherwise hide the new flags.
    language.SetCustomLanguage(std::nullopt);
    EXPECT_EQ(language.GetCustomLanguage(), c.language);
  }
}

TEST_F(LanguageModule, ASetLanguageIsKeptWithoutAskingTheHost) {
  zun::Init(nullptr);  // the test player runs as the editor
  HostPackage::HostLanguage() = "fr-FR";
  LanguageCommon& language = Ready(std::nullopt);
  language.SetCustomLanguage("JP");
  EXPECT_EQ(language.GetCustomLanguage(), "JP");
  EXPECT_EQ(LanguageQuestions(), 0u);
  // An empty string and std::nullopt both drop JP, but only the second lets the host be asked,
  // which then yields FR from "fr-FR".
  language.SetCustomLanguage("");
  EXPECT_EQ(language.GetCustomLanguage(), "CN");  // skips the host: the editor's default
  EXPECT_EQ(LanguageQuestions(), 0u);
  language.SetCustomLanguage(std::nullopt);
  EXPECT_EQ(language.GetCustomLanguage(), "FR");
  EXPECT_EQ(LanguageQuestions(), 1u);
}

TEST_F(LanguageModule, AnnouncesEachChangeToItsSubscribersUntilTheyLeave) {
  LanguageCommon& language = Ready();
  LocalizeChangeEvent& changed = LanguageCommon::OnLocalizeChange();
  std::vector<std::string> calls;
  const LanguageHandlerToken first = changed.Add([&] { calls.push_back("first " + language.GetCustomLanguage()); });
  // Declared ahead of the handler, which captures it by reference: Add returns the token only
  // after the handler has been built.
  LanguageHandlerToken once = 0;
  once = changed.Add([&] {
    calls.push_back("once");
    changed.Remove(once);  // leaving during the announcement
  });
  changed.Add([&] { calls.push_back("last"); });
  language.SetCustomLanguage("DE");
  // Handlers run in the order they were added and already see the new language. The one that
  // removes itself does not make the next one be skipped.
  EXPECT_EQ(calls, (std::vector<std::string>{"first DE", "once", "last"}));
  calls.clear();
  changed.Remove(first);
  changed.Remove(first);  // a second removal does nothing
  // Announces without a change of language. Only "last" is left, since the other two have been
  // removed.
  language.Event();
  EXPECT_EQ(calls, (std::vector<std::string>{"last"}));
  // A null handler is not subscribed, and the token 0 says so.
  EXPECT_EQ(changed.Add(nullptr), 0u);
  language.Shutdown();
  EXPECT_EQ(changed.Count(), 0u);
  EXPECT_EQ(language.Get("Hello"), "Hello");  // the texts are gone too
}

}  // namespace
}  // namespace Zun::Testing

namespace Zun::Testing {
namespace {

class LanguageFromHost : public ContentModuleTest {
 protected:
  LanguageFromHost() : ContentModuleTest(Services::Kernel) {}
};

TEST_F(LanguageFromHost, AsksTheHostThroughTheBridgeOnce) {
  player.application().isEditor = false;
  kiosa::FakeHost& host = kiosa::FakeHost::install(player);
  // The reply must be in place before the first lookup, because the language is asked for once and
  // then kept.
  host.setReply("PackageCommon", "GetLanguage", kiosa::FakeHost::textReply("pt-BR"));
  WriteTable("tblanguage", kLanguageRows);
  LoadedConfig();
  ILanguageCommon& language = *zun::language();
  zun::SetbInitComplete(true);
  // No language was set, so this lookup itself triggers the question; the reads after it reuse the
  // answer.
  EXPECT_EQ(language.Get("Hello"), "Olá");
  EXPECT_EQ(language.Get("OnlyUS"), "Only in US");  // no "BR" text: the "US" one
  EXPECT_EQ(language.GetCustomLanguage(), "BR");
  EXPECT_EQ(host.count("GetLanguage"), 1);
}

}  // namespace
}  // namespace Zun::Testing
