/*
 * Creates a large tinted rectangle below a given node and puts it at a chosen place among its
 * siblings. Both Create overloads end in Build(), which reads ColorImg and IZOrder, so these are
 * filled in first. start() runs Build() again, which re-applies the settings without adding a
 * second image.
 */
#include "ui/anim/mask_image.h"

#include "engine/core/scene_object.h"
#include "engine/resources/layer_names.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "kernel/log/i_game_log.h"
#include "kernel/manager/zun.h"
#include "kernel/settings/sdk_config.h"

namespace Zun {

MaskImage* MaskImage::Create(kiosa::SceneObject& target) {
  // The setting counts from 0 to 255: 128 gives an opacity of about 0.5.
  const float opacity = static_cast<float>(SDKConfig::instance().iDialogMaskOpacity) / 255.0f;
  return Create(target, kiosa::Color{0, 0, 0, opacity}, -1);
}

MaskImage* MaskImage::Create(kiosa::SceneObject& target, kiosa::Color color, int iZOrder) {
  kiosa::SceneObject* object = kiosa::SceneObject::create<kiosa::ui::RectTransform>(kObjectName, &target);
  object->transform().setLocalRotation(kiosa::Quat::identity());
  MaskImage* mask = object->addComponent<MaskImage>();
  mask->ColorImg = color;
  mask->IZOrder = iZOrder;
  mask->Build();  // at once, so that the mask takes hits from the frame it was made in
  return mask;
}

void MaskImage::Build() {
  kiosa::SceneObject& object = gameObject();
  auto* image = object.getComponent<kiosa::ui::Image>();
  if (!image) image = object.addComponent<kiosa::ui::Image>();
  if (auto* rect = dynamic_cast<kiosa::ui::RectTransform*>(&transform())) {
    rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->setOffsetMin({0.5f, 0.5f});
    rect->setOffsetMax({0.5f, 0.5f});
    rect->setSizeDelta({1000, 1000});
  }
  transform().setLocalScale({10, 10, 10});
  transform().setLocalPosition({0, 0, 0});
  // An unknown layer name is only a warning: the object keeps the layer it has, and colour and
  // place are still set.
  const std::string& layerName = SDKConfig::instance().sUIGroup;
  if (std::optional<int> layer = kiosa::layerNames().layerOf(layerName))
    object.setLayer(*layer);
  else
    zun::log()->Warning("MaskImage: there is no layer named '{0}'", layerName);
  image->setColor(ColorImg);
  UpdateZOrder();
}

void MaskImage::UpdateZOrder() {
  kiosa::SceneObject* parent = gameObject().parent();
  if (!parent) return;
  // childCount() includes the mask itself, so childCount() - 1 is the last place: with 3 children,
  // an IZOrder of 5 gives index 2.
  if (IZOrder <= 0)
    gameObject().setSiblingIndex(0);
  else
    gameObject().setSiblingIndex(IZOrder < parent->childCount() ? IZOrder : parent->childCount() - 1);
}

}  // namespace Zun
