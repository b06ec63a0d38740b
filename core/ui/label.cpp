/*
 * Registers the label part and describes its text, font size, colour and alignment as fields.
 */
#include "core/ui/label.h"

#include "core/registry.h"

namespace he {

void Label::describe(ClassBuilder<Label>& c) {
    c.field("text", &Label::text_);
    c.field("fontSize", &Label::font_size_);
    c.field("color", &Label::color_);
    c.field("alignment", &Label::alignment_);
}

HE_REGISTER_PART(Label);

}  // namespace he
