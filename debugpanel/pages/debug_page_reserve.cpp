/*
 * Builds a page of labels and buttons for music, sound and vibration, and keeps the two state
 * labels current. GetNode describes the nodes, ExOperation looks up the two label texts by path
 * once those nodes exist, and update polls the audio service. The music and sound switches act on
 * the flags update last stored, so a click reverses the state the label shows.
 */
#include "debugpanel/pages/debug_page_reserve.h"

#include <functional>
#include <memory>

#include "content/audio/i_audio_common.h"
#include "debugpanel/pages/sub_page_layout.h"
#include "debugpanel/shell/debug_panel_main_panel.h"
#include "debugpanel/ui/template_support.h"
#include "kernel/manager/zun.h"
#include "kernel/package/i_package_common.h"

namespace Zun {

using namespace WID;
using namespace WID::detail;

namespace {

const char* BoolText(bool b) { return b ? "True" : "False"; }

EleNodePtr Button(const char* text, std::function<void()> action) {
  return PreStyleHelp::ButtonLayout(DebugPanelMainPanel::baseBtnStyle, text, std::move(action), "ButtonLayout");
}

// Takes a member pointer so that each button only names its call; without an audio service the
// click does nothing.
void WithAudio(void (IAudioCommon::*call)()) {
  if (IAudioCommon* audio = zun::audio()) (audio->*call)();
}

void WithPackage(const std::function<void(IPackageCommon&)>& call) {
  if (IPackageCommon* package = zun::package()) call(*package);
}

}  // namespace

EleNodePtr DebugPageReserve::GetNode() {
  // The callbacks hold a handle instead of `this` and test it, so a click that outlives the page
  // has no effect.
  const kiosa::Handle<DebugPageReserve> self(this);
  auto music = [self] {
    // The flag is not changed here: update flips it, and the label with it, once the service
    // reports the new state.
    if (const DebugPageReserve* page = self.get())
      WithAudio(page->m_bMusic ? &IAudioCommon::CloseMusic : &IAudioCommon::OpenMusic);
  };
  auto sound = [self] {
    if (const DebugPageReserve* page = self.get())
      WithAudio(page->m_bSound ? &IAudioCommon::CloseSound : &IAudioCommon::OpenSound);
  };
  return MakeNode(
      "SubPage_Reserve",
      {MakeNode("LineLayout", {EleStyle::LabelPairLayout("背景音乐:", BoolText(m_bMusic), "LabelMusic", 18),
                               EleStyle::LabelPairLayout("音效:", BoolText(m_bSound), "LabelSound", 18)}),
       MakeNode("LineLayout", {Button("背景开关", music), Button("音效开关", sound)}),
       MakeNode("LineLayout", {Button("关闭声音", [] { WithAudio(&IAudioCommon::CloseSoundAndMusic); }),
                               Button("打开声音", [] { WithAudio(&IAudioCommon::OpenSoundAndMusicOpen); })}),
       MakeNode("LineLayout", {EleStyle::LabelLayout("接口:", "LabelLayout", 18)}),
       MakeNode("LineLayout", {Button("一次强震", [] { WithPackage([](IPackageCommon& p) { p.PlayVibrator(150); }); }),
                               Button("一次弱震", [] { WithPackage([](IPackageCommon& p) { p.PlayVibrator(10); }); })}),
       MakeNode("LineLayout", {Button("打开震动", [] { WithPackage([](IPackageCommon& p) { p.SetIsVibrate(true); }); }),
                               Button("关闭震动", [] { WithPackage([](IPackageCommon& p) { p.SetIsVibrate(false); }); })})});
}

StyleDict DebugPageReserve::GetStyles() { return SubPageLayout::Styles("SubPage_Reserve"); }

void DebugPageReserve::ExOperation() {
  // These paths repeat the node names used in GetNode, so renaming a line or label there means
  // changing them here.
  text_bMusic = &Utils::FindComp<kiosa::ui::Text>(gameObject(), "LineLayout/LabelMusic/text_content");
  text_bSound = &Utils::FindComp<kiosa::ui::Text>(gameObject(), "LineLayout/LabelSound/text_content");
}

void DebugPageReserve::update() {
  IAudioCommon* audio = zun::audio();
  if (!audio) return;
  // Sets the text only on a change. The flags start false, so music already on at the first poll
  // turns "False" into "True".
  auto refresh = [](bool now, bool& shown, kiosa::Handle<kiosa::ui::Text>& text) {
    if (now == shown) return;
    shown = now;
    if (kiosa::ui::Text* t = text.get()) t->setText(BoolText(now));
  };
  refresh(audio->IsMusicOpen(), m_bMusic, text_bMusic);
  refresh(audio->IsSoundOpen(), m_bSound, text_bSound);
}

}  // namespace Zun
