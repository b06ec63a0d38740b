/*
 * Activates Message on the first exit; AlreadyExprincied is set before that and never cleared
 * here, so later exits return early.
 */
#include "enemy/floortrigexit.h"

namespace he {

void floortrigexit::on_trigger_exit(Collider& /*other*/) {
    if (AlreadyExprincied) return;
    AlreadyExprincied = true;
    Message->set_active(true);
}

void floortrigexit::describe(ClassBuilder<floortrigexit>& c) {
    c.field("Message", &floortrigexit::Message).field("AlreadyExprincied", &floortrigexit::AlreadyExprincied);
}

HE_REGISTER_SCRIPT(floortrigexit);

}  // namespace he
