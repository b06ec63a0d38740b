/*
 * Sums frame deltas from zero after each enable; with Seconds at 4 and frames of 0.5, the eighth
 * frame hides the object.
 */
#include "flow/notice_timeout.h"

#include "core/host.h"
#include "core/scene_object.h"

namespace he {

void NoticeTimeout::on_enable() { shown_for_ = 0.0f; }

void NoticeTimeout::on_frame() {
    shown_for_ += host().time().delta();
    if (shown_for_ >= Seconds) object().set_active(false);
}

void NoticeTimeout::describe(ClassBuilder<NoticeTimeout>& c) { c.field("Seconds", &NoticeTimeout::Seconds); }

HE_REGISTER_SCRIPT(NoticeTimeout);

}  // namespace he
