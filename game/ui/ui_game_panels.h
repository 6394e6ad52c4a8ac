#pragma once
// The game-state panels of the UI scene: prepare, playing, win, lose and shop. Each shows on its
// state's event and hides on the other states' events (the shop only shows on its own, so the
// prepare panel stays visible beneath it); their buttons drive the state machine and the level
// manager. Listeners and buttons are attached before the first frame.
#include "engine/ui/button.h"
#include "game/ui/ui_base_panel.h"

namespace game {

class UIGamePrepare : public UIBasePanel {
 public:
  engine::Ref<engine::Button> m_startBtn;  // -> GamePlaying
  engine::Ref<engine::Button> m_shopBtn;   // -> Shop
  void Start() override;
  template <class F>
  static void Describe(F& f) {
    UIBasePanel::Describe(f);
    f.Field("m_startBtn", &UIGamePrepare::m_startBtn).Field("m_shopBtn", &UIGamePrepare::m_shopBtn);
  }
};

class UIGamePlaying : public UIBasePanel {
 public:
  engine::Ref<engine::Button> m_winBtn;         // -> GameWin
  engine::Ref<engine::Button> m_loseBtn;        // -> GameLose
  engine::Ref<engine::Button> m_addCoinBtn;     // coins + 2000
  engine::Ref<engine::Button> m_reduceCoinBtn;  // coins - 500 (refused below 500)
  void Start() override;
  template <class F>
  static void Describe(F& f) {
    UIBasePanel::Describe(f);
    f.Field("m_winBtn", &UIGamePlaying::m_winBtn)
        .Field("m_loseBtn", &UIGamePlaying::m_loseBtn)
        .Field("m_addCoinBtn", &UIGamePlaying::m_addCoinBtn)
        .Field("m_reduceCoinBtn", &UIGamePlaying::m_reduceCoinBtn);
  }
};

class UIGameWin : public UIBasePanel {
 public:
  engine::Ref<engine::Button> m_nextBtn;  // -> the next level
  void Start() override;
  template <class F>
  static void Describe(F& f) {
    UIBasePanel::Describe(f);
    f.Field("m_nextBtn", &UIGameWin::m_nextBtn);
  }
};

class UIGameLose : public UIBasePanel {
 public:
  engine::Ref<engine::Button> m_restartBtn;  // -> the same level again
  void Start() override;
  template <class F>
  static void Describe(F& f) {
    UIBasePanel::Describe(f);
    f.Field("m_restartBtn", &UIGameLose::m_restartBtn);
  }
};

class UIGameShop : public UIBasePanel {
 public:
  engine::Ref<engine::Button> m_closeBtn;  // -> GamePrepare, then hides itself
  void Start() override;
  template <class F>
  static void Describe(F& f) {
    UIBasePanel::Describe(f);
    f.Field("m_closeBtn", &UIGameShop::m_closeBtn);
  }
};

// Changes the saved coin item (GameConsts::Coin) by `amount`: added when positive, reduced by
// its size when negative (the bag refuses a reduce below zero). Loads the save on first use.
void ChangeCoins(std::int32_t amount);

}  // namespace game
