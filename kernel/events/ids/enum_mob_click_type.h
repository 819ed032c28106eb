/*
 * Supplies analytics ids as const strings on an object, next to one owned marker object, VideoAD.
 * The strings serve as keys by their text, which for the window and button ids differs from the
 * member's name: WindowShow is "C_Window_Open".
 */
#pragma once
// Analytics ids; the window, button and ad ids are event ids on the shared pool too.

#include <memory>
#include <string>

namespace Zun::Events {

struct EnumMobClickType {
  struct VideoAdType {};

  const std::string WindowShow = "C_Window_Open";
  const std::string WindowShowDedup = "C_Window_DedupOpen";
  const std::string WindowClose = "C_Window_Close";
  const std::string WindowCloseDedup = "C_Window_DedupClose";
  const std::string Button_Click = "C_Button_Click";
  const std::string Button_DedupClick = "C_Button_DedupClick";
  const std::string sVideoAD = "VideoAD";
  const std::string Marquee_GridTimes = "Marquee_GridTimes";
  const std::string AD_Fullscreen_Start = "AD_Fullscreen_Start";
  const std::string AD_Fullscreen_Success = "AD_Fullscreen_Success";
  const std::string AD_Reward_Start = "AD_Reward_Start";
  const std::string AD_Reward_Success = "AD_Reward_Success";
  const std::string Module_Dial_Trun_Num = "Module_Dial_Trun_Num";
  const std::string Module_Dial_Trun_ad_Num = "Module_Dial_Trun_ad_Num";
  const std::string RemoveAD = "RemoveAD";
  const std::string Module_Offline_Num = "Module_Offline_Num";
  const std::string Module_Offline_ad_Num = "Module_Offline_ad_Num";
  // Separate from the string sVideoAD: this is an object without data. Being a unique_ptr, it
  // makes the struct movable but not copyable, and a moved-from struct has null here.
  std::unique_ptr<VideoAdType> VideoAD = std::make_unique<VideoAdType>();
};

}  // namespace Zun::Events
