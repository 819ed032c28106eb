#pragma once
// Something with an opacity a tween can fade: canvas groups, images, texts. Implemented by
// components of the UI; the tween library only needs these two calls.

namespace kiosa {

class IAlphaTarget {
 public:
  virtual ~IAlphaTarget() = default;
  virtual float alpha() const = 0;
  virtual void setAlpha(float alpha) = 0;
};

}  // namespace kiosa
