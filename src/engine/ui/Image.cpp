#include "engine/ui/Image.h"

#include "engine/core/TypeRegistry.h"

#include <algorithm>

namespace furrow {

struct ImageFields {
    static constexpr auto fillAmount = &Image::fillAmount_;
};

FURROW_TYPE(Image) {
    t.base<Graphic>();
    t.field("sprite", &Image::sprite);
    t.field("fillMethod", &Image::fillMethod);
    t.field("fillAmount", ImageFields::fillAmount);
    t.op("setFillAmount", &Image::setFillAmount);
    t.op("setSprite", &Image::setSprite);
}

float Image::fillAmount() const {
    return std::clamp(fillAmount_, 0.0f, 1.0f);
}

void Image::setFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

} // namespace furrow
