/*
 * Looks up its image and rect on waking, and on each enable starts a routine that switches the
 * image off.
 */
#include "services/ads/ads_wechat_part_custom_ad.h"

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "kernel/loom/loom.h"

namespace Zun {

void AdsWechatPartCustomAd::awake() {
  image_show = gameObject().getComponent<kiosa::ui::Image>();
  rectTransform = dynamic_cast<kiosa::ui::RectTransform*>(&gameObject().transform());
}

void AdsWechatPartCustomAd::onEnable() {
  // The routine runs later, when the image may be gone, so it holds a handle and tests it first.
  const kiosa::Handle<kiosa::ui::Image> image(image_show);
  startRoutine(Loom::DelayTimeCoroutine(
      [image] {
        if (image) image->setEnabled(false);
      },
      0));
}

}  // namespace Zun
