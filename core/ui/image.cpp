/*
 * Describes the image's fields and resolves its texture path to a file.
 */
#include "core/ui/image.h"

#include "core/asset_path_field.h"
#include "core/field_types.h"
#include "core/scene_object.h"
#include "core/registry.h"

namespace he {

void Image::describe(ClassBuilder<Image>& c) {
    c.field("color", &Image::color_);
    c.field("texture", &Image::texture_);
    c.field("raycastTarget", &Image::raycast_target_);
}

HE_REGISTER_PART(Image);

const std::string& Image::texture_file() {
    // With no path written there is nothing to look up, so the search is skipped.
    if (texture_.empty()) return texture_.file();
    return texture_.find(host(), {}, object().path());
}

}  // namespace he
