# Writes the every-screen scenarios next to this file: every_screen.scenario (Chinese, with the
# pictures scripts/screens saves) and every_screen_en.scenario (the same screens in English).
# Run it after changing the list of screens: python3 tests/app/screens/make_scenarios.py
import os
here = os.path.dirname(os.path.abspath(__file__))
steps = []
def check(name):
    steps.append(f"# {name}")
    steps.append("screen 1280x720")
    steps.append(f"screenshot {name}.png")
    steps.append("expect-layout-clean")
    steps.append("screen 2340x1080")
    steps.append("expect-layout-clean")
    steps.append("screen 2532x1170")
    steps.append("expect-layout-clean")
    steps.append("screen 1024x768")
    steps.append("expect-layout-clean")
def do(*lines): steps.extend(lines)

do("frames 3")
check("01-health-notice")
do("until-scene LoadingScene", "frames 3")
check("02-loading")
do("until-scene MainMenu", "wait 1",
   "# Offers, dialogs and test-only controls wait until they are opened.",
   "expect-active FreeCoinOffer false", "expect-active QuitDialog false", "expect-active OptionsPanel false",
   "expect-active ModePanel false", "expect-active RewardPanel false", "expect-active ServiceAdvert false",
   "expect-active Privacy false", "expect-active MoreGame false")
check("03-main-menu")
do("press PanelOpener.Open FreeCoinOffer", "expect-active WatchYes true", "expect-active WatchNo false")
check("04-free-coin-offer")
do("press PanelOpener.Close FreeCoinOffer", "press RewardPanel.ShowRewardPanel", "wait 2.5")
check("05-reward-panel")
do("call RewardPanel.Close", "press PanelOpener.Open OptionsPanel")
check("06-options")
do("press PanelSwitching.Swape OptionsPanel", "wait 1", "press MenuManager.MainQuit")
check("07-quit-box")
do("press PanelSwitching.Swape QuitDialog", "wait 1", "press PanelOpener.Open ModePanel", "frames 2")
check("08-mode-choice-day-maps")
do("call PanelOpener.Open JurassicNight", "call PanelOpener.Close Jurassicday", "frames 1")
check("09-mode-choice-night-maps")
do("call PanelOpener.Close JurassicNight", "call PanelOpener.Open Jurassicday", "press PanelOpener.Open ModeUnlockPanel", "wait 2.5")
check("10-mode-unlock-panel")
do("call RewardModePanel.Close", "frames 1")
for i, (screen, cls, panel) in enumerate([("DayLevels", "LockingManagementModren", "RewardDayLevelPanel"),
                                          ("NightLevels", "LockingManagementModrenNight", "RewardNightLevelPanel"),
                                          ("AncientLevels", None, None), ("DesertLevels", None, None),
                                          ("JungleLevels", None, None), ("MountainLevels", None, None)]):
    do(f"call PanelOpener.Open {screen}", "wait 2.5")
    if panel:
        check(f"{11 + 2 * i:02d}-{screen.lower()}-unlock-panel")
        do(f"call {panel}.Close", "frames 1")
    check(f"{12 + 2 * i:02d}-{screen.lower()}")
    do(f"call PanelOpener.Close {screen}", "frames 1")
do("press PanelOpener.Close ModePanel", "press MenuManager.Showroom", "until-scene Inventory", "wait 1")
check("23-weapon-room-owned")
do("press WeaponSwitch.nextVehicle", "wait 1")
check("24-weapon-room-for-sale")
do("press WeaponSwitch.preVehicle", "wait 1", "press WeaponSwitch.back", "until-scene MainMenu", "wait 1",
   "press PanelOpener.Open ModePanel", "press PanelOpener.Open DayLevels", "call RewardDayLevelPanel.Close",
   "press LockingManagementModren.LoadLevel1 1", "until-scene Inventory", "wait 1", "press WeaponSwitch.Play", "frames 3")
check("25-weapon-room-loading")
do("until-scene Jungle", "wait 1")
check("26-hunt-hud")
# A touch on the open scene: the touch controls show among the HUD's buttons.
do("tap 640 360", "frames 2")
check("26-hunt-hud-touch")
do("press GameMaster.PausedHere", "frames 2")
check("27-hunt-pause")
do("press GameMaster.Resume", "frames 2", "call FPSPlayer.ApplyDamage 200", "frames 2", "wait 3.5")
check("28-hunt-game-over")
do("press GameMaster.GameOverResume", "frames 2", "hunt 300", "wait 3.5")
check("29-hunt-level-complete")
do("press RewardPanel.ShowRewardPanel", "wait 2.5")
check("30-hunt-reward-panel")
do("call RewardPanel.Close", "press GameMaster.Next", "until-scene MainMenu",
   "open-scene Mountain", "until-scene Mountain", "wait 1")
check("31-mountain-hud")
do("tap 640 360", "frames 2")
check("31-mountain-hud-touch")
do("press GameMaster1.PausedHere", "frames 2")
check("32-mountain-pause")
do("press GameMaster1.Resume", "frames 2", "call FPSPlayer.ApplyDamage 500", "wait 6")
check("33-mountain-game-over")
do("open-scene Arena", "until-scene Arena", "wait 1")
check("34-arena-hud")
do("press GameMaster.PausedHere", "frames 2")
check("35-arena-pause")

head = """# Every hunting screen at a phone's 16:9 (1280x720), two long phones (2340x1080, 2532x1170) and a 4:3 tablet
# (1024x768): each must lay out clean (no overlapping buttons, nothing off the screen, no text
# too wide for its box, no button half under another panel). With a window or the offscreen
# driver (scripts/screens) each screen is also saved as a picture at 1280x720.
"""
open(os.path.join(here, "every_screen.scenario"), "w").write(head + "\n".join(steps) + "\n")

# English: the language switched once the menu is reached; no pictures.
english, switched = [], False
for line in steps:
    if line.startswith("screenshot "):
        continue
    english.append(line)
    if line == "until-scene MainMenu" and not switched:
        english += ["press MenuManager.onChangeLangClick", "frames 2", "expect-text lang en"]
        switched = True
head_en = """# Every hunting screen in English (the longer texts) at 1280x720, 2340x1080, 2532x1170 and 1024x768: each
# must lay out clean. Written by make_scenarios.py with every_screen.scenario.
"""
open(os.path.join(here, "every_screen_en.scenario"), "w").write(head_en + "\n".join(english) + "\n")
