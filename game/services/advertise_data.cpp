/*
 * Delivers an advertisement's outcome to whoever asked for it and clears the state for the next
 * request.
 */
#include "game/services/advertise_data.h"

namespace game {

void AdvertiseData::CallOnFinished() const {
  if (m_resCallback)
    m_resCallback(isSuccessed);
  else if (m_callBack)
    m_callBack();
}

void AdvertiseData::Reset() {
  m_resCallback = nullptr;
  m_callBack = nullptr;
  position.clear();
  isPlaying = false;
  isSuccessed = false;
  isFinished = false;
}

}  // namespace game
