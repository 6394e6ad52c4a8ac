#!/usr/bin/env python3
"""Writes the game shell's scenes: StartGame.json (the start-up scene), GameLoading.json (the
loading screen) and GameUI.json (the panels loaded beside every level).

Scenes are editor data; this script is how they are edited: change a value here, run it, and
commit the script with the files it writes. UI sizes are in the 1080x1920 reference resolution;
the canvas scaler shrinks them with the screen (540x960 shows the same layout at half size).
"""

import look
import output

from level_kit import comp, obj, rect

UI_LAYER = 5
PANEL = "#1E2533E6"
DIM = "#000000A0"
GREEN = "#3DBE6B"
BLUE = "#3F7FD9"
RED = "#D9534F"
GREY = "#5C6675"
GOLD = "#FFD166"


def canvas(name, order, children, components=()):
    """A screen canvas over the whole screen, drawn above lower sorting orders."""
    return obj(name, components=[
        comp("Canvas", renderMode="ScreenSpaceOverlay", sortingOrder=order),
        comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize", referenceResolution=[1080, 1920],
             matchWidthOrHeight=0.5),
        rect(None, None, stretch=True),
    ] + list(components), children=children)


def text(name, anchor, size, at, value, font_size, align="MiddleCenter", color="#FFFFFFFF"):
    return obj(name, components=[rect(anchor, size, at),
                                 comp("Text", text=value, fontSize=font_size, alignment=align, color=color,
                                      raycastTarget=False)])


def button(name, anchor, size, at, label, color, font_size=56):
    """A pressable rectangle with a centred label; its Image is the press target."""
    return obj(name, components=[rect(anchor, size, at), comp("Image", color=color), comp("Button")], children=[
        obj("Label", components=[rect(None, None, stretch=True),
                                 comp("Text", text=label, fontSize=font_size, alignment="MiddleCenter",
                                      raycastTarget=False)])])


def toggle(path, name, anchor, size, at, label):
    """A switch: a dark box holding a check mark (shown while on) and a label to its right."""
    return obj(name, components=[rect(anchor, size, at), comp("Image", color=GREY),
                                 comp("Toggle", isOn=False, graphic={"path": f"{path}/{name}/Box/Check",
                                                                     "type": "Image"})], children=[
        obj("Box", components=[rect((0, 0.5), (60, 60), (45, 0)), comp("Image", color="#20242C", raycastTarget=False)],
            children=[obj("Check", components=[rect((0.5, 0.5), (40, 40), (0, 0)),
                                               comp("Image", color=GREEN, raycastTarget=False)])]),
        obj("Label", components=[rect((0, 0.5), (size[0] - 100, 80), (90 + (size[0] - 100) / 2, 0)),
                                 comp("Text", text=label, fontSize=40, alignment="MiddleLeft", raycastTarget=False)]),
    ])


def tester_only():
    """Marks its object as a test tool: it switches itself off outside tester mode (--dev)."""
    return comp("TesterOnly")


def panel(name, type_, fields, root_children, root_components=None, tester=False):
    """A panel component whose visual root is the child "Root" (hidden until its event); a
    tester panel exists only in tester mode."""
    path = f"GameUI/{name}"
    fields = dict(fields, m_uiRoot=f"{path}/Root")
    root_components = root_components or [rect(None, None, stretch=True)]
    marks = [tester_only()] if tester else []
    return obj(name, components=[rect(None, None, stretch=True)] + marks + [comp(type_, **fields)], children=[
        obj("Root", components=root_components, children=root_children)])


def ref(path, type_):
    return {"path": path, "type": type_}


def resource_counter():
    """The gold of the save, over the level's own gold panel at the top of the screen."""
    path = "GameUI/Resource"
    return obj("Resource", components=[
        rect((0.5, 1), (420, 110), (0, -110)),
        comp("UIGameResource", m_icon=ref(f"{path}/Icon", "Image"), m_count=ref(f"{path}/Count", "Text"),
             m_itemID=2010101)], children=[
        obj("Icon", components=[rect((0.5, 0.5), (80, 80), (-150, 0)),
                                comp("Image", color=GOLD, raycastTarget=False)]),
        text("Count", (0.5, 0.5), (300, 90), (40, 0), "0", 64, "MiddleLeft"),
    ])


def level_goal():
    """The level's goal under the gold counter: a bar filling as the unlock areas are done."""
    path = "GameUI/Goal"
    bar = f"{path}/Bar"
    return obj("Goal", components=[
        rect((0.5, 1), (380, 30), (0, -182)),
        comp("UILevelGoal", m_bar=bar, m_fill=ref(f"{bar}/Fill", "Image"), m_label=ref(f"{bar}/Label", "Text"),
             winDelay=1.5)], children=[
        obj("Bar", components=[rect(None, None, stretch=True), comp("Image", color="#20242CCC", raycastTarget=False)],
            children=[
                obj("Fill", components=[rect(None, None, stretch=True),
                                        comp("Image", color=GREEN, type="Filled", fillMethod="Horizontal",
                                             fillAmount=0.0, raycastTarget=False)]),
                obj("Label", components=[rect(None, None, stretch=True),
                                         comp("Text", text="0/0", fontSize=28, alignment="MiddleCenter",
                                              raycastTarget=False)]),
            ]),
    ])


def sound_toggles():
    """The player's sound switches in the top left corner, clear of the gold counter and of the
    tester's debug button below them."""
    path = "GameUI/SoundToggles"
    size = (230, 76)
    return obj("SoundToggles", components=[
        rect(None, None, stretch=True),
        comp("UISoundToggles", m_soundTog=ref(f"{path}/Sound", "Toggle"), m_musicTog=ref(f"{path}/Music", "Toggle"),
             m_music="music")], children=[
        toggle(path, "Sound", (0, 1), size, (135, -60), "Sound"),
        toggle(path, "Music", (0, 1), size, (135, -145), "Music"),
    ])


def prepare_panel():
    root = "GameUI/Prepare/Root"
    return panel("Prepare", "UIGamePrepare", {
        "m_startBtn": ref(f"{root}/StartButton", "Button"),
        "m_shopBtn": ref(f"{root}/ShopButton", "Button")}, [
        # In the bottom strip, below the machines' counters and pads (a station's menu, which
        # shows there, cannot show before the level starts); the shop in the top corner.
        text("Hint", (0.5, 1), (560, 80), (0, -252), "Drag anywhere to walk", 40),
        button("StartButton", (0.5, 0), (560, 110), (0, 72), "Start", GREEN, 64),
        button("ShopButton", (1, 1), (220, 100), (-140, -252), "Shop", BLUE, 48),
    ], root_components=[rect(None, None, stretch=True)])


def debug_playing(path):
    """The debug tools of a running level: a two-column grid at the right under the top bar, clear
    of the station menus at the bottom; only its buttons stop a drag."""
    me = f"{path}/DebugTools"
    cell = (250, 90)

    def at(col, row):  # cell centres, rows counted from the top of the grid
        return (-130 + 260 * col, 105 - 100 * row)

    centre = (0.5, 0.5)
    return obj("DebugTools", components=[
        rect((1, 1), (540, 330), (-290, -482)), tester_only(),
        comp("Image", color="#00000066", raycastTarget=False),
        comp("UIDebugPlaying", m_winBtn=ref(f"{me}/WinButton", "Button"),
             m_loseBtn=ref(f"{me}/LoseButton", "Button"), m_addCoinBtn=ref(f"{me}/AddCoinButton", "Button"),
             m_showInfoTog=ref(f"{me}/ShowInfo", "Toggle"), m_screenScaleTog=ref(f"{me}/ScreenShape", "Toggle"),
             m_joystickTog=ref(f"{me}/Joystick", "Toggle"), m_screenW=4.0, m_screenH=5.0)], children=[
        button("WinButton", centre, cell, at(0, 0), "Win now", GREEN, 44),
        button("LoseButton", centre, cell, at(1, 0), "Lose now", RED, 44),
        button("AddCoinButton", centre, cell, at(0, 1), "+1000", BLUE, 44),
        toggle(me, "ShowInfo", centre, cell, at(1, 1), "FPS"),
        toggle(me, "ScreenShape", centre, cell, at(0, 2), "4:5"),
        toggle(me, "Joystick", centre, cell, at(1, 2), "Stick"),
    ])


def playing_panel():
    root = "GameUI/Playing/Root"
    return panel("Playing", "UIGamePlaying", {
        "m_winBtn": ref(f"{root}/Bar/WinButton", "Button"),
        "m_loseBtn": ref(f"{root}/Bar/LoseButton", "Button"),
        "m_addCoinBtn": ref(f"{root}/Bar/AddCoinButton", "Button"),
        "m_reduceCoinBtn": ref(f"{root}/Bar/ReduceCoinButton", "Button")}, [
        obj("Bar", components=[rect((0.5, 1), (1040, 110), (0, -262)), tester_only()], children=[
            button("WinButton", (0.5, 0.5), (240, 100), (-390, 0), "Win", GREEN, 48),
            button("LoseButton", (0.5, 0.5), (240, 100), (-130, 0), "Lose", RED, 48),
            button("AddCoinButton", (0.5, 0.5), (240, 100), (130, 0), "+2000", BLUE, 48),
            button("ReduceCoinButton", (0.5, 0.5), (240, 100), (390, 0), "-500", GREY, 48),
        ]),
        debug_playing(root),
    ])


def result_panel(name, type_, field, title, label, color):
    """A dimmed screen with a title card and one big button (win and lose)."""
    root = f"GameUI/{name}/Root"
    return panel(name, type_, {field: ref(f"{root}/Card/Button", "Button")}, [
        obj("Card", components=[rect((0.5, 0.5), (860, 640), (0, 0)), comp("Image", color=PANEL)], children=[
            text("Title", (0.5, 1), (800, 160), (0, -140), title, 96),
            button("Button", (0.5, 0), (560, 180), (0, 150), label, color, 72),
        ]),
    ], root_components=[rect(None, None, stretch=True), comp("Image", color=DIM)])


def shop_panel():
    root = "GameUI/Shop/Root"
    return panel("Shop", "UIGameShop", {"m_closeBtn": ref(f"{root}/Card/CloseButton", "Button")}, [
        obj("Card", components=[rect((0.5, 0.5), (900, 1100), (0, 0)), comp("Image", color=PANEL)], children=[
            text("Title", (0.5, 1), (800, 150), (0, -110), "Shop", 96),
            text("Empty", (0.5, 0.5), (800, 200), (0, 40), "Nothing for sale yet", 52, color="#C8CDD6FF"),
            button("CloseButton", (0.5, 0), (460, 160), (0, 130), "Close", GREY, 64),
        ]),
    ], root_components=[rect(None, None, stretch=True), comp("Image", color=DIM)])


def debug_panel():
    """The debug corner: a button at the top left that opens the level list (while preparing)."""
    root = "GameUI/Debug/Root"
    menu = f"{root}/Menu"
    levels = f"{menu}/LevelList"
    return panel("Debug", "UIDebug", {"m_debugPanel": f"{menu}",
                                      "m_debugBtn": ref(f"{root}/DebugButton", "Button")}, [
        button("DebugButton", (0, 1), (220, 100), (140, -252), "Debug", GREY, 48),
        obj("Menu", components=[rect((0, 1), (640, 820), (340, -720)), comp("Image", color=PANEL)], children=[
            obj("LevelList", components=[
                rect(None, None, stretch=True),
                comp("UIDebugLevel", m_levelParent=ref(f"{levels}/Levels", "Transform"),
                     m_levelItem=ref(f"{levels}/LevelItemTemplate", "UIDebugLevelItem"),
                     m_curLevelName=ref(f"{levels}/Current", "Text"))], children=[
                text("Title", (0.5, 1), (600, 70), (0, -50), "Levels", 48, color=GOLD),
                text("Current", (0.5, 1), (600, 70), (0, -120), "", 40),
                obj("Levels", components=[rect((0.5, 1), (600, 600), (0, -470))]),
                level_item_template(levels),
            ]),
        ]),
    ], tester=True)


def level_item_template(levels):
    """One row of the level list; copies are stacked by the layout below (kept inactive)."""
    me = f"{levels}/LevelItemTemplate"
    item = button("LevelItemTemplate", (0.5, 1), (560, 110), (0, -60), "Level", BLUE, 44)
    item["active"] = False
    item["components"].append(comp("UIDebugLevelItem", m_btn=ref(me, "Button"),
                                   m_txt=ref(f"{me}/Label", "Text"), m_levelid=0))
    return item


def welcome_back_panel():
    """What the hired workers earned while the game was closed, with a Collect button."""
    root = "GameUI/WelcomeBack/Root"
    return panel("WelcomeBack", "UIWelcomeBack", {
        "m_timeTxt": ref(f"{root}/Card/Time", "Text"),
        "m_goldTxt": ref(f"{root}/Card/Gold", "Text"),
        "m_collectBtn": ref(f"{root}/Card/CollectButton", "Button")}, [
        obj("Card", components=[rect((0.5, 0.5), (860, 760), (0, 0)), comp("Image", color=PANEL)], children=[
            text("Title", (0.5, 1), (800, 150), (0, -110), "Welcome back!", 88),
            text("Time", (0.5, 1), (800, 90), (0, -250), "", 48, color="#C8CDD6FF"),
            obj("Coin", components=[rect((0.5, 0.5), (100, 100), (-170, 20)),
                                    comp("Image", color="#FFFFFFFF", spriteAtlas="ItemIcons", sprite="icon_coin",
                                         raycastTarget=False)]),
            text("Gold", (0.5, 0.5), (340, 120), (60, 20), "", 80, "MiddleLeft", color=GOLD),
            button("CollectButton", (0.5, 0), (520, 170), (0, 140), "Collect", GREEN, 68),
        ]),
    ], root_components=[rect(None, None, stretch=True), comp("Image", color=DIM)])


def debug_info_panel():
    root = "GameUI/DebugInfo/Root"
    return panel("DebugInfo", "UIDebugInfo", {"m_fpsTxt": ref(f"{root}/Fps", "Text"), "m_fps": 0.0}, [
        text("Fps", (0, 1), (260, 80), (150, -330), "0", 48, "MiddleLeft", color="#7CFC00FF"),
    ], root_components=[rect(None, None, stretch=True)], tester=True)


def game_ui():
    ui = canvas("GameUI", 10, [
        resource_counter(),
        level_goal(),
        sound_toggles(),
        prepare_panel(),
        playing_panel(),
        result_panel("Win", "UIGameWin", "m_nextBtn", "You win!", "Next level", GREEN),
        result_panel("Lose", "UIGameLose", "m_restartBtn", "Try again", "Restart", RED),
        shop_panel(),
        debug_panel(),
        debug_info_panel(),
        welcome_back_panel(),
    ])
    camera = obj("UICamera", components=[
        comp("Camera", projection="Orthographic", clearFlags="DepthOnly", cullingMask=1 << UI_LAYER, depth=10.0),
        comp("OverlayCameraSetter")])
    return {"name": "GameUI", "objects": [ui, camera]}


def title_coming_in():
    """The loading screen's way in: the title grows from small as the screen appears."""
    title = text("Title", (0.5, 0.5), (900, 160), (0, 160), "Idle Factory", 110, color=GOLD)
    title["transform"]["scale"] = [0.6, 0.6, 1.0]
    title["components"].append(comp("TweenAnimation", kind="Scale", endValue=[1.0, 1.0, 1.0], duration=0.25,
                                     ease="OutBack", autoPlay=True))
    return title


def game_loading():
    path = "Loading/Slider"
    loading = canvas("Loading", 100, [
        obj("Background", components=[rect(None, None, stretch=True), comp("Image", color="#202838")]),
        title_coming_in(),
        text("Hint", (0.5, 0.5), (900, 90), (0, -20), "Loading...", 56),
        obj("Slider", components=[
            rect((0.5, 0.5), (800, 60), (0, -160)),
            comp("Image", color="#3A4457"),
            comp("Slider", interactable=False, minValue=0.0, maxValue=1.0,
                 fillRect=ref(f"{path}/Fill", "RectTransform"), value=0.0)], children=[
            obj("Fill", components=[
                comp("RectTransform", anchorMin=[0, 0], anchorMax=[0, 1], sizeDelta=[0, 0],
                     anchoredPosition=[0, 0], pivot=[0, 0.5]),
                comp("Image", color=GREEN, raycastTarget=False)]),
        ]),
    ], components=[comp("ChangeSceneLoading", m_loadSlider=ref(path, "Slider"))])
    return {"name": "GameLoading", "objects": [loading]}


def start_game():
    app = obj("_AppObject", components=[comp("SetupGame"), comp("GameController"), comp("GameSaverApplication")])
    return {"name": "StartGame", "objects": [app]}


def write(scene):
    output.emit(f"assets/scenes/{scene['name']}.json", look.dress_scene(scene), ensure_ascii=False)


if __name__ == "__main__":
    for make in (start_game, game_loading, game_ui):
        write(make())
