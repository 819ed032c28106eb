// The built-in dialog and toast: texts from language keys, the fade of real time behind a
// blocking mask, confirm and cancel callbacks, and toasts that close by themselves, also at
// time scale 0, and start clean when re-used.

#include "content/language/i_language_common.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/ui/window_fixture.h"
#include "ui/anim/mask_image.h"
#include "ui/dialog/dialog_notify.h"
#include "ui/dialog/dialog_shortcuts.h"
#include "ui/dialog/tip_hint.h"

namespace Zun::Testing {
namespace {

// Opens the built-in dialog and toasts through their shortcuts and steps them in frames of 20 ms,
// checking texts, alpha, masks, callbacks and the moment a window closes. Time is counted in
// frames: the 0.3 s fade takes 15 of them, and the tests look shortly before and after such
// limits. Loading takes frames of its own, so a form's logic is read after FramesUntilLoaded, or
// once the window is seen open. A tap also runs frames and therefore moves a running fade on.
constexpr float kRealFrame = 1.0f / 50;

class BuiltInWindows : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    player.application().isEditor = false;
    StartWindows();
  }
  void TearDown() override {
    // Exceptions in callbacks end up in the log instead of reaching the test, so a test that
    // passed its own checks still fails here if one was logged.
    for (const CapturedLine& l : lines)
      EXPECT_NE(l.type, kiosa::LogType::Exception) << l.message;
    WindowTest::TearDown();
  }
  /// One frame of 20 ms of real time, whatever the time scale.
  void RealFrames(int n) { Frames(n); }
  float SecondsOf(int frames) const { return static_cast<float>(frames) * kRealFrame; }

  kiosa::Vec2 CentreOf(const kiosa::SceneObject& node) {
    // Without the forced update a node laid out since the last frame would still report its old
    // corners. Corners 0 and 2 lie diagonally opposite, so their mean is the centre.
    kiosa::ui::Canvas::forceUpdateCanvases();
    const auto corners = static_cast<const kiosa::ui::RectTransform&>(node.transform()).worldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  }
  void Tap(const kiosa::SceneObject& node) {
    const kiosa::Vec2 at = CentreOf(node);
    kiosa::ui::InputInjector input(player);
    input.frameTime = kRealFrame;
    clockMs += 1000;  // well past the buttons' cool-down
    input.tap(at);
  }
  DialogNotify& Dialog(int serial) { return *dynamic_cast<DialogNotify*>(Form(serial)->Logic()); }
  float Alpha(int serial) { return Form(serial)->gameObject().getComponent<kiosa::ui::CanvasGroup>()->alpha(); }
  std::string Text(const char* key) { return zun::language()->Get(key); }

  /// A dialog with both buttons, its callbacks counted, loaded and faded in.
  int OpenChoice() {
    // Setting FunCancel is what makes the cancel button appear. The 20 frames at the end are 0.4
    // s, enough for the 0.3 s fade, so the clear mask no longer takes taps when the serial is
    // returned.
    auto info = std::make_shared<cfg::DialogNotifyInfo>();
    info->SContent = "CloseAdTipStr";
    info->FunConfirm = [this] { ++confirms; };
    info->FunCancel = [this] { ++cancels; };
    const int serial = DialogShortcuts::ShowDialogNotify(info);
    FramesUntilLoaded();
    RealFrames(20);
    return serial;
  }
  int confirms = 0;
  int cancels = 0;
};

TEST_F(BuiltInWindows, DialogWithAContentKeyShowsTheTextsAndNoCancelButton) {
  const int serial = DialogShortcuts::ShowDialogNotify("VideoNotReady");
  FramesUntilLoaded();
  DialogNotify& dialog = Dialog(serial);
  EXPECT_EQ(dialog.TextContent->text(), Text("VideoNotReady"));
  EXPECT_EQ(dialog.TextTitle->text(), Text("Notify"));
  EXPECT_EQ(dialog.TextConfirm->text(), Text("ClickSure"));
  // An unknown key comes back as the key itself, so the comparisons with Text() would also hold
  // with no table loaded. This one would not.
  EXPECT_NE(dialog.TextConfirm->text(), "ClickSure") << "the packaged table has the text";
  EXPECT_TRUE(dialog.BtnConfirm->activeInHierarchy());
  EXPECT_FALSE(dialog.BtnCancel->gameObject().activeSelf());
}

TEST_F(BuiltInWindows, DialogFadesInOverPointThreeSecondsOfRealTimeBehindABlockingMask) {
  player.setTimeScale(0);
  float alphaWhenOpened = -1;
  // The starting alpha has to be caught inside the event: when FramesUntilLoaded returns, the fade
  // has already moved on by a frame.
  windows->AddOpenUIFormSuccess(EventHandler<ShowWindowSuccessEventArgs>::Keyed(
      this, "alpha", [&](ShowWindowSuccessEventArgs& e) {
        alphaWhenOpened = e.Form()->Handle().getComponent<kiosa::ui::CanvasGroup>()->alpha();
      }));
  auto info = std::make_shared<cfg::DialogNotifyInfo>();
  info->FunConfirm = [this] { ++confirms; };
  const int serial = DialogShortcuts::ShowDialogNotify(info);
  FramesUntilLoaded();
  DialogNotify& dialog = Dialog(serial);
  EXPECT_EQ(alphaWhenOpened, 0);
  EXPECT_LT(Alpha(serial), 0.1f) << "one frame of the fade";
  ASSERT_TRUE(dialog.maskUp);
  EXPECT_TRUE(dialog.maskUp->gameObject().activeSelf());
  kiosa::SceneObject& root = dialog.gameObject();
  EXPECT_EQ(root.child(0), &dialog.maskDown->gameObject()) << "the dimming mask lies behind the content";
  EXPECT_EQ(root.child(root.childCount() - 1), &dialog.maskUp->gameObject()) << "the clear mask lies in front";
  EXPECT_FLOAT_EQ(dialog.maskDown->getComponent<kiosa::ui::Image>()->color().a, 200.0f / 255.0f);

  Tap(*dialog.BtnConfirm);  // two frames
  EXPECT_EQ(confirms, 0) << "the clear mask takes the touch while the dialog fades in";
  RealFrames(11);  // 0.26 s in
  EXPECT_GT(Alpha(serial), 0.5f);
  EXPECT_LT(Alpha(serial), 1);
  // Four more frames bring the fade from 0.26 s to 0.34 s, past its end at 0.3 s.
  RealFrames(4);
  EXPECT_EQ(Alpha(serial), 1);
  EXPECT_FALSE(dialog.maskUp->gameObject().activeSelf());
  Tap(*dialog.BtnConfirm);
  EXPECT_EQ(confirms, 1);
}

TEST_F(BuiltInWindows, TheDimmingMaskKeepsTouchesFromTheWindowsBelow) {
  const int below = ShowLoaded("Single");
  int presses = 0;
  kiosa::SceneObject& face = *Form(below)->gameObject().child(0);
  face.getComponent<kiosa::ui::Button>()->onClick().addListener([&] { ++presses; });
  // OpenChoice waits until the fade-in is over and the clear mask is off, so the dimming mask
  // alone can stop the first tap on the corner.
  const int serial = OpenChoice();
  kiosa::Vec2 corner = CentreOf(Dialog(serial).gameObject());
  corner.y = 5;  // below the dialog's panel, on the dimming mask
  kiosa::ui::InputInjector input(player);
  input.tap(corner);
  EXPECT_EQ(presses, 0);
  // The second tap on the same point proves that the lower window's button does lie there, and so
  // that the first tap was really held back.
  windows->HideWindow(serial);  // without the fade: the module's own hide
  input.tap(corner);
  EXPECT_EQ(presses, 1);
}

// One way to leave the dialog: the suffix of the test's name, the node to press and how often each
// callback must have run afterwards.
struct ChoiceCase {
  const char* name;
  const char* button;
  int confirms;
  int cancels;
};

class DialogChoice : public BuiltInWindows, public ::testing::WithParamInterface<ChoiceCase> {};

// The callback runs with the press, while the window stays until the fade-out is over. The
// messages are cleared after opening, so the close message must be the sole one and must not come
// before the window is gone. The second press finds the clear mask up again and changes no
// counter. BtnClose runs neither callback but closes by the same fade.
TEST_P(DialogChoice, RunsOnlyItsCallbackThenClosesWithAFade) {
  const int serial = OpenChoice();
  DialogNotify& dialog = Dialog(serial);
  EXPECT_TRUE(dialog.BtnCancel->gameObject().activeInHierarchy());
  messages.clear();
  Tap(*dialog.Find(GetParam().button));
  EXPECT_EQ(confirms, GetParam().confirms);
  EXPECT_EQ(cancels, GetParam().cancels);
  EXPECT_TRUE(windows->HasWindow(serial)) << "open until the fade-out has ended";
  EXPECT_TRUE(messages.empty());
  Tap(*dialog.Find(GetParam().button));
  EXPECT_EQ(confirms, GetParam().confirms) << "the clear mask takes a second press during the fade-out";
  EXPECT_EQ(cancels, GetParam().cancels);
  RealFrames(14);
  EXPECT_FALSE(windows->HasWindow(serial));
  EXPECT_EQ(messages, (std::vector<std::string>{"C_Window_Close DialogNotify keep"}));
}

INSTANTIATE_TEST_SUITE_P(DialogNotify, DialogChoice,
                         ::testing::Values(ChoiceCase{"Confirm", "BtnConfirm", 1, 0},
                                           ChoiceCase{"Cancel", "BtnCancel", 0, 1},
                                           ChoiceCase{"Close", "BtnClose", 0, 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(BuiltInWindows, ADialogWithoutFadeClosesAtOnce) {
  const int serial = ShowLoaded("Fader");
  auto& dialog = *dynamic_cast<WindowNotify*>(Form(serial)->Logic());
  RealFrames(20);
  dialog.bFadeAlpha = false;
  dialog.Hide();
  EXPECT_FALSE(windows->HasWindow(serial));
}

// The first fade-out is 8 frames, 0.16 s, old when Hide comes again. After 12 further frames the
// old fade would be at 0.40 s and finished, but the new one is at 0.24 s and the window still
// open; 6 more make 0.36 s and it closes. The alpha goes on falling from where it was and does not
// jump back to 1.
TEST_F(BuiltInWindows, ASecondHideDuringTheFadeRestartsItFromTheCurrentAlpha) {
  const int serial = ShowLoaded("Fader");
  auto& dialog = *dynamic_cast<WindowNotify*>(Form(serial)->Logic());
  RealFrames(20);
  dialog.Hide();
  RealFrames(8);
  const float midway = Alpha(serial);
  dialog.Hide();
  RealFrames(2);
  EXPECT_LT(Alpha(serial), midway);
  EXPECT_GT(Alpha(serial), 0);
  RealFrames(10);
  EXPECT_TRUE(windows->HasWindow(serial)) << "the restarted fade has 0.3 s again";
  RealFrames(6);
  EXPECT_FALSE(windows->HasWindow(serial));
}

TEST_F(BuiltInWindows, TheSettersWriteTheirTextsAsGiven) {
  DialogNotify& dialog = Dialog(OpenChoice());
  // The setters take finished text, unlike the info's SContent, which is a language key.
  dialog.SetContent("content").SetTitle("title").SetConfirmBtn("yes").SetCancelBtn("no");
  EXPECT_EQ(dialog.TextContent->text(), "content");
  EXPECT_EQ(dialog.TextTitle->text(), "title");
  EXPECT_EQ(dialog.TextConfirm->text(), "yes");
  EXPECT_EQ(dialog.TextCancel->text(), "no");
  EXPECT_EQ(dialog.sContentText, "content");
}

class Toasts : public BuiltInWindows, public ::testing::WithParamInterface<float> {};

TEST_P(Toasts, ThreeInOneFrameEachCloseAfterAboutOnePointTwoFiveSeconds) {
  player.setTimeScale(GetParam());
  const std::vector<int> serials = {DialogShortcuts::Tip("VideoNotReady"), DialogShortcuts::Tip("VideoNotReady"),
                                    DialogShortcuts::Tip("VideoNotReady")};
  EXPECT_EQ(serials[1], serials[0] + 1);
  EXPECT_EQ(serials[2], serials[0] + 2);
  std::vector<int> shownAt(3, -1), closedAt(3, -1);
  // The loop ends in the frame in which the third toast closes, after all three have been looked
  // at, so the others must be closed by then too. The limit of 200 frames, 4 s, ends the test if a
  // toast never goes away.
  for (int frame = 1; frame <= 200 && closedAt[2] < 0; ++frame) {
    RealFrames(1);
    for (size_t i = 0; i < serials.size(); ++i) {
      const bool open = windows->HasWindow(serials[i]);
      if (open && shownAt[i] < 0) {
        shownAt[i] = frame;
        auto& tip = *dynamic_cast<TipHint*>(Form(serials[i])->Logic());
        EXPECT_EQ(tip.TxtContent->text(), Text("VideoNotReady"));
      }
      // A toast that is still loading is not open either; requiring shownAt keeps that from being
      // taken for its end.
      if (!open && shownAt[i] >= 0 && closedAt[i] < 0) closedAt[i] = frame;
    }
  }
  for (size_t i = 0; i < serials.size(); ++i) {
    ASSERT_GE(shownAt[i], 0) << "toast " << i;
    ASSERT_GE(closedAt[i], 0) << "toast " << i;
    const float lived = SecondsOf(closedAt[i] - shownAt[i]);
    // The limits are 1.23 s and 1.33 s, which lets a toast live for 62 to 66 frames.
    EXPECT_GE(lived, 1.25f - kRealFrame) << "toast " << i;
    EXPECT_LE(lived, 1.25f + 4 * kRealFrame) << "toast " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(TipHint, Toasts, ::testing::Values(1.0f, 0.0f));

// The animation runs in sequence: scale up in place, pause, then rise to 120 while fading. The
// second look therefore finds full scale with the height still 0, and the third the full height
// with the alpha already falling.
TEST_F(BuiltInWindows, AToastRisesToItsPlaceAndFades) {
  const int serial = DialogShortcuts::Tip("VideoNotReady");
  FramesUntilLoaded();
  auto& tip = *dynamic_cast<TipHint*>(Form(serial)->Logic());
  EXPECT_NEAR(tip.transform().localScale().x, 0.1f, 1e-5f) << "one frame into the scale-in";
  RealFrames(10);  // 0.2 s: scaled in, pausing
  EXPECT_EQ(tip.transform().localScale().x, 1);
  EXPECT_EQ(tip.transform().localPosition().y, 0);
  RealFrames(45);  // 1.1 s: risen, fading
  EXPECT_FLOAT_EQ(tip.transform().localPosition().y, 120);
  EXPECT_LT(Alpha(serial), 1);
}

TEST_F(BuiltInWindows, AReusedToastStartsAtScaleZeroAndFullAlphaAtTheOrigin) {
  const int first = DialogShortcuts::Tip("VideoNotReady");
  FramesUntilLoaded();
  kiosa::SceneObject* instance = &Form(first)->gameObject();
  // 80 frames are 1.6 s, past the toast's life of 1.25 s. It leaves the pooled object risen and
  // faded, so the checks below fail if the next show does not reset it.
  RealFrames(80);
  ASSERT_FALSE(windows->HasWindow(first));
  const int again = DialogShortcuts::Tip("NoEnough");
  ASSERT_EQ(&Form(again)->gameObject(), instance) << "served from the pool";
  // A single step of the scale-in may already have run, hence up to 0.1 and not exactly 0.
  EXPECT_LE(instance->transform().localScale().x, 0.1f) << "scaling in from 0 again";
  EXPECT_EQ(Alpha(again), 1);
  EXPECT_EQ(instance->transform().localPosition().y, 0);
  EXPECT_EQ(dynamic_cast<TipHint*>(Form(again)->Logic())->TxtContent->text(), Text("NoEnough"));
}

}  // namespace
}  // namespace Zun::Testing
