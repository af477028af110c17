/*
 * Registers an image's sprite and fill settings on top of Graphic's fields, with two setters as
 * operations.
 */
#include "engine/ui/Image.h"

#include "engine/core/TypeRegistry.h"

namespace furrow {

FURROW_TYPE(Image) {
    t.base<Graphic>();
    t.field("sprite", &Image::sprite);
    t.field("fillMethod", &Image::fillMethod);
    t.field("fillAmount", &Image::fillAmount);
    t.op("setFillAmount", &Image::setFillAmount);
    t.op("setSprite", &Image::setSprite);
}

} // namespace furrow
