/*
 * Each clip event lands in an empty body and changes no state.
 */
#include "EventsCall.h"

namespace tb {

void EventsCall::soundEffects() {}
void EventsCall::OnComboAttack() {}
void EventsCall::PlayerLocate() {}
void EventsCall::Taunt() {}
void EventsCall::OnComboComplete() {}

}  // namespace tb
