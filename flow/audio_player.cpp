/*
 * On the first frame this schedules bhes by the name describe registers; a Wait_Time of 3 gives a
 * 3.0 second delay.
 */
#include "flow/audio_player.h"

namespace he {

void audioPlayer::on_first_frame() { delayed_call("bhes", static_cast<float>(Wait_Time)); }

void audioPlayer::bhes() { aud->play(); }

void audioPlayer::describe(ClassBuilder<audioPlayer>& c) {
    c.field("aud", &audioPlayer::aud).field("Wait_Time", &audioPlayer::Wait_Time);
    c.operation("bhes", &audioPlayer::bhes);
}

HE_REGISTER_SCRIPT(audioPlayer);

}  // namespace he
