/*
 * Passes trigger notifications on to the assigned handlers; unset ones are skipped, because
 * calling an empty std::function throws.
 */
#include "game/gameplay/production/trigger_call_back.h"

namespace game {

void TriggerCallBack::Start() { TriggerCallBackStart(); }

void TriggerCallBack::TriggerCallBackStart() { collider_ = GetComponent<engine::Collider>(); }

void TriggerCallBack::OnTriggerEnter(engine::Collider* other) {
  if (m_onEnter) m_onEnter(other);
}

void TriggerCallBack::OnTriggerExit(engine::Collider* other) {
  if (m_onExit) m_onExit(other);
}

}  // namespace game
