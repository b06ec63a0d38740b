#include "core/ui/image.h"

#include "core/field_types.h"
#include "core/registry.h"

namespace he {

void Image::describe(ClassBuilder<Image>& c) {
    c.field("color", &Image::color_);
    c.field("texture", &Image::texture_);
    c.field("raycastTarget", &Image::raycast_target_);
}

HE_REGISTER_PART(Image);

}  // namespace he
