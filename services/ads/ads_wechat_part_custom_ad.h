#pragma once
// A placeholder for a mini-game custom ad: it keeps the authored ad settings (read by nothing)
// and hides its image one frame after each enable. No ad is requested.

#include <string>

#include "engine/core/component.h"

namespace kiosa::ui {
class Image;
class RectTransform;
}  // namespace kiosa::ui

namespace Zun {

class AdsWechatPartCustomAd : public kiosa::Behaviour {
 public:
  enum class CustomAdType { none = 0, one_grid = 1, one_row = 2, matrix = 3 };
  enum class CustomAdSize { none = 0, size_80 = 1, size_90 = 2, size_100 = 3 };

  CustomAdType type = CustomAdType::one_grid;
  std::string adunit;
  bool bHorizontal = false;
  int iGridCount = 3;
  int iMatrixRowCount = 3;
  int adIntervals = 30;
  CustomAdSize size_type = CustomAdSize::size_100;
  kiosa::ui::Image* image_show = nullptr;
  kiosa::ui::RectTransform* rectTransform = nullptr;

 protected:
  void awake() override;
  void onEnable() override;
};

}  // namespace Zun
