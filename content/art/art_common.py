"""Pictures both scenes show: dialogs, prompts, balls and the jigsaw frame (UIOthers and
AllCollects), the level-up screen and the settings (LeveUpAndSettings)."""
from kit import (TITLE_FONT, Canvas, button, c, circle, dark, ellipse, g_check, light, panel, plate, poly,
                 rays, rect, star, star_pts, text, video_icon)


def others():
    S = "UIOthers"
    out = []
    for name, body in (("DialogBg_normal.png", "navy"), ("DialogBg_rewards.png", "purple_dark")):
        cv = Canvas(320, 220)
        panel(cv, 2, 2, 316, 216, 20, "cream", body, 6, 44)
        out.append(cv.pic(name, S))
    # Stands where the other dialogs write their title with an AardvarkBold label of size
    # 32: the same face, white in a dark outline.
    cv = Canvas(200, 36)
    cv.add(text(100, 18.5, "ATTENTION", 32, "white", "ink", 5, family=TITLE_FONT, weight="800", spacing=0.4))
    out.append(cv.pic("DialogTitle_ATTENTION.png", S))
    cv = Canvas(124, 40)
    button(cv, 2, 2, 120, 36, "green", None)
    out.append(cv.pic("UIButton_Green.png", S))
    cv = Canvas(124, 40)
    button(cv, 2, 2, 120, 36, "green", "OK", 16)
    out.append(cv.pic("ChangeAavtar_Ok.png", S))
    # A band stretched to the screen's width: it fades at top and bottom only.
    cv = Canvas(284, 90)
    cv.add(rect(0, 0, 284, 90, 0, cv.lin([(0, "#0B1230", 0), (0.2, "#0B1230", 0.85), (0.8, "#0B1230", 0.85), (1, "#0B1230", 0)])))
    cv.add(rect(0, 14, 284, 2, 0, c("gold"), opacity=0.8), rect(0, 74, 284, 2, 0, c("gold"), opacity=0.8))
    out.append(cv.pic("WaitingLayer_Bk.png", S))
    # Theme balls: the star a completed collection brings, with the star's number.
    for k in range(1, 6):
        cv = Canvas(46, 46)
        cv.add(circle(23, 24.5, 21, dark("gold", 0.5)))
        cv.add(circle(23, 23, 21, cv.rad([(0, light("gold", 0.5)), (0.7, c("gold")), (1, c("gold_dark"))], 0.4, 0.35, 0.75), "ink", 1.3))
        cv.add(poly(star_pts(23, 24, 14), "white", c("gold_dark"), 1))
        cv.add(text(23, 25, str(k), 11, c("gold_dark")))
        cv.add(ellipse(15, 13, 6, 3, "#FFFFFF", opacity=0.55))
        out.append(cv.pic(f"ThemeBall_{k}.png", S))
    cv = Canvas(124, 40)
    button(cv, 2, 2, 120, 36, "purple", "x2", 15, icon=lambda x, y, s: video_icon(x, y, s, "red"))
    out.append(cv.pic("collect.png", S))
    return out


def collects_frame():
    S = "AllCollects"
    out = []
    cv = Canvas(254, 244)
    cv.add(rect(2, 6, 250, 236, 18, "#000000", opacity=0.3))
    cv.add(rect(2, 2, 250, 236, 18, cv.lin([(0, c("wood")), (1, dark("wood", 0.3))]), "ink", 1.6))
    cv.add(rect(8, 8, 238, 224, 13, None, light("wood", 0.3), 1.2))
    out.append(cv.pic("puzzleBox.png", S))
    cv = Canvas(222, 30)
    cv.add(poly([(0, 6), (14, 15), (0, 24), (16, 24), (16, 6)], dark("orange", 0.3), "ink", 1))
    cv.add(poly([(222, 6), (208, 15), (222, 24), (206, 24), (206, 6)], dark("orange", 0.3), "ink", 1))
    plate(cv, 10, 2, 202, 24, "orange", 8)
    out.append(cv.pic("puzzleTitleBackgroud.png", S))
    return out


def level_and_settings():
    S = "LeveUpAndSettings"
    out = []
    cv = Canvas(270, 64)
    cv.add(text(135, 32, "LEVEL UP!", 42, "gold", "ink", 7))
    out.append(cv.pic("LeveUp_Title.png", S))
    cv = Canvas(280, 280)
    cv.add(rays(cv, 140, 140, 139, 18, "#FFE58A", 0.7))
    out.append(cv.pic("LeveUp_Light.png", S))
    cv = Canvas(230, 64)
    plate(cv, 2, 2, 226, 60, "navy", 18, 0.92)
    cv.add(rect(12, 34, 206, 22, 11, c("ink"), opacity=0.5))
    out.append(cv.pic("LeveUp_Reward.png", S))
    cv = Canvas(124, 40)
    button(cv, 2, 2, 120, 36, "green", "OKAY", 15)
    out.append(cv.pic("LeveUp_Okay.png", S))
    cv = Canvas(320, 220)
    panel(cv, 2, 2, 316, 216, 20, "navy_light", "navy", 6)
    out.append(cv.pic("SettingLayer_Bk.png", S))
    cv = Canvas(290, 130)
    cv.add(rect(1, 1, 288, 128, 14, c("cream"), c("cream_dark"), 1.5))
    out.append(cv.pic("SettingLayer_SBk.png", S))
    # Toggle switch: a pill mask, the two tracks and the round thumb.
    cv = Canvas(80, 30)
    cv.add(rect(0, 0, 80, 30, 15, "#FFFFFF"))
    out.append(cv.pic("switch-mask.png", S))
    cv = Canvas(124, 30)
    cv.add(rect(0, 0, 124, 30, 15, cv.lin([(0, c("green")), (1, c("green_dark"))])))
    out.append(cv.pic("switch-on.png", S))
    cv = Canvas(124, 30)
    cv.add(rect(0, 0, 124, 30, 15, cv.lin([(0, c("grey")), (1, c("grey_dark"))])))
    out.append(cv.pic("switch-off.png", S))
    cv = Canvas(32, 32)
    cv.add(circle(16, 17, 14, "#000000", opacity=0.3))
    cv.add(circle(16, 16, 14, cv.rad([(0, "#FFFFFF"), (1, c("cream_dark"))], 0.4, 0.35), "ink", 1.3))
    out.append(cv.pic("switch-thumb.png", S))
    return out


def pictures():
    return others() + collects_frame() + level_and_settings()
