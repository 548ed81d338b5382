"""Home-scene pictures: the HUD bar (HomeLayer, a launch sheet, since the round and the
shop share its counters), the home-only dialogs (UIInHome), the avatars, the map pages
with their star badges (MapLayer) and the city dialog (CityLayer)."""
import math

from kit import (Canvas, alarm_icon, bolt, button, c, card_glyph, cash, circle, coin, dark, ellipse,
                 g_arrow, g_check, g_gear, g_play, g_plus, group, light, line, lock, panel, path,
                 pencil, person, plate, poly, puzzle_icon, rays, rect, round_button, star,
                 star_outline, star_pts, text, trophy, video_icon, xp_icon, clock_icon)
import cities


def hud():
    S = "HomeLayer"
    out = []
    for name, icon, w in (("backCoin.png", lambda: coin(13, 14, 11), 120), ("backCash.png", lambda: cash(14, 14, 10), 120),
                          ("powerup_num.png", lambda: circle(14, 14, 11, c("purple"), "ink", 1.2) + bolt(14, 14, 8), 100)):
        cv = Canvas(w, 28)
        plate(cv, 6, 4, w - 10, 20, "ink", 10, 0.85)
        cv.add(icon())
        out.append(cv.pic(name, S))
    cv = Canvas(28, 28)
    round_button(cv, 14, 13, 11.5, "green", g_plus)
    out.append(cv.pic("buttonAdd.png", S))

    cv = Canvas(96, 16)
    plate(cv, 1, 1, 94, 14, "ink", 7, 0.9)
    out.append(cv.pic("levelPreBack.png", S))
    cv = Canvas(92, 10)
    cv.add(rect(0, 0, 92, 10, 5, cv.lin([(0, c("blue")), (1, c("teal"))], 0, 0, 1, 0)))
    out.append(cv.pic("levelPreUp.png", S))
    cv = Canvas(96, 16)
    cv.add(rect(4, 2.5, 88, 4, 2, "#FFFFFF", opacity=0.35))
    out.append(cv.pic("levelPreLight.png", S))
    cv = Canvas(46, 46)
    cv.add(circle(23, 24, 21, "#000000", opacity=0.3))
    cv.add(circle(23, 23, 21, cv.lin([(0, c("gold")), (1, c("gold_dark"))]), "ink", 1.5))
    cv.add(circle(23, 23, 17.5, c("navy")))
    out.append(cv.pic("backUserIcon.png", S))
    cv = Canvas(32, 32)
    cv.add(star(16, 16, 15, "gold"))
    out.append(cv.pic("levelStar.png", S))

    cv = Canvas(84, 14)
    plate(cv, 1, 1, 82, 12, "ink", 6, 0.9)
    out.append(cv.pic("bonusPreBack.png", S))
    cv = Canvas(80, 9)
    cv.add(rect(0, 0, 80, 9, 4.5, cv.lin([(0, c("green")), (1, c("gold"))], 0, 0, 1, 0)))
    out.append(cv.pic("bonusPreUp.png", S))
    cv = Canvas(84, 14)
    cv.add(rect(4, 2.5, 76, 3, 1.5, "#FFFFFF", opacity=0.35))
    out.append(cv.pic("bonusPreLight.png", S))
    # Daily bonus frame: a window for the bar and a cash note on its left end.
    cv = Canvas(100, 44)
    cv.add(path("M8,6 h84 a8,8 0 0 1 8,8 v16 a8,8 0 0 1 -8,8 h-84 a8,8 0 0 1 -8,-8 v-16 a8,8 0 0 1 8,-8 Z "
                "M11,16.5 v11 h78 v-11 Z", c("navy"), "ink", 1.2, extra='fill-rule="evenodd"'))
    cv.add(text(50, 11, "DAILY BONUS", 6.5, "gold", "ink", 1))
    cv.add(cash(9, 23, 8))
    out.append(cv.pic("backBonusCash.png", S))

    cv = Canvas(38, 38)
    round_button(cv, 19, 18, 16, "grey_dark", g_gear)
    out.append(cv.pic("buttonSetting.png", S))
    cv = Canvas(64, 48)
    button(cv, 2, 2, 60, 44, "purple", None, r=14)
    cv.add(video_icon(32, 17, 10, "red"))
    cv.add(text(32, 35, "FREE", 9, "white", "ink", 1.5))
    out.append(cv.pic("WatchVideo.png", S))
    cv = Canvas(70, 70)
    cv.add(rays(cv, 35, 35, 34, 12, "#FFE58A", 0.75))
    out.append(cv.pic("Home_AchieveBack.png", S))
    cv = Canvas(46, 46)
    cv.add(circle(23, 24, 20, "#000000", opacity=0.3))
    cv.add(circle(23, 23, 20, cv.rad([(0, c("navy_light")), (1, c("navy"))]), "ink", 1.5))
    cv.add(trophy(23, 22, 13))
    out.append(cv.pic("Home_AchieveButton.png", S))
    cv = Canvas(30, 18)
    plate(cv, 1, 1, 28, 16, "red", 8)
    cv.add(text(15, 9, "NEW", 8, "white", "ink", 1.2))
    out.append(cv.pic("NewAchieveIcon.png", S))
    cv = Canvas(42, 20)
    plate(cv, 1, 1, 40, 18, "red", 9)
    cv.add(text(21, 10, "OFFER", 8, "white", "ink", 1.2))
    out.append(cv.pic("offer.png", S))
    # The badge is placed by its left middle and its clock sits 26 right and 15 below that
    # point, so the time plate is centred there and the alarm rides above it.
    cv = Canvas(56, 48)
    plate(cv, 1, 31, 51, 16, "ink", 8, 0.85)
    cv.add(alarm_icon(13, 14, 11))
    out.append(cv.pic("double_alert.png", S))
    return out


def avatars():
    S = "Avatars"
    out = []
    skins = ["#F2C9A0", "#D9A066", "#8D5A3B", "#F5D5B8", "#B97A4E", "#EFC29C", "#6B4429", "#F2C9A0", "#C88B5A", "#E8B890", "#A0683F"]
    hair = ["#3B2412", "#E3B341", "#1B1B1B", "#C0392B", "#5A3A1A", "#1B1B1B", "#2A1A10", "#9AA3B5", "#E8E0D0", "#7A3E12", "#1B1B1B"]
    bgs = ["blue", "pink", "green", "orange", "purple", "teal", "red", "gold", "blue_dark", "green_dark", "purple_dark"]
    for i in range(11):
        cv = Canvas(76, 76)
        clip = cv.clip(circle(38, 38, 34))
        inner = [rect(0, 0, 76, 76, 0, cv.rad([(0, light(bgs[i], 0.3)), (1, dark(bgs[i], 0.2))]))]
        sk, hr = skins[i], hair[i]
        long_hair = i in (1, 3, 5, 9)
        if long_hair:
            inner.append(ellipse(38, 46, 22, 26, hr))
        inner.append(path("M14,80 C14,58 62,58 62,80 Z", c(["red", "blue", "green", "gold", "teal", "purple"][i % 6]), "ink", 1.2))
        inner.append(rect(33, 48, 10, 10, 3, sk))
        inner.append(ellipse(38, 38, 16, 18, sk, "ink", 1.2))
        # Hair: a cap of hair in one of several cuts.
        cut = i % 4
        if cut == 0:
            inner.append(path("M22,36 C20,16 56,16 54,36 C50,26 28,26 22,36 Z", hr, "ink", 1))
        elif cut == 1:
            inner.append(path("M21,40 C18,14 58,14 55,40 C52,30 44,24 38,28 C32,24 24,30 21,40 Z", hr, "ink", 1))
        elif cut == 2:
            inner.append(path("M22,34 C22,20 54,20 54,34 L54,30 C46,26 30,26 22,30 Z", hr, "ink", 1))
            inner.append(circle(38, 19, 6, hr, "ink", 1))
        else:
            inner.append(path("M22,32 C24,18 52,18 54,32 Z", hr, "ink", 1))
        inner.append(circle(32, 39, 2, "ink"))
        inner.append(circle(44, 39, 2, "ink"))
        inner.append(path("M32,47 Q38,52 44,47", None, "ink", 1.4))
        if i in (2, 7):
            inner.append(rect(26, 35, 10, 7, 3, None, "ink", 1.3) + rect(40, 35, 10, 7, 3, None, "ink", 1.3) + line(36, 38, 40, 38, "ink", 1.2))
        if i in (4, 10):
            inner.append(path("M26,46 C28,60 48,60 50,46 C46,52 30,52 26,46 Z", hr, "ink", 1))
        if i == 6:
            inner.append(path("M16,28 C18,8 58,8 60,28 Z", c("red"), "ink", 1.2) + rect(14, 26, 48, 5, 2, c("red_dark")))
        if i == 9:
            inner.append(path("M48,22 l8,-5 l-1,9 Z M48,22 l-8,-5 l1,9 Z", c("pink"), "ink", 0.8))
        cv.add(group(inner, clip=clip))
        cv.add(circle(38, 38, 34, None, "ink", 2))
        out.append(cv.pic(f"Avatar_{i + 1}.png", S))
    cv = Canvas(80, 80)
    cv.add(circle(40, 40, 37, None, c("gold"), 4.5))
    cv.add(circle(64, 64, 10, c("green"), "ink", 1.3), g_check(64, 64, 6))
    out.append(cv.pic("Avatar_Selected.png", S))
    return out


# City positions on the map pages (fractions, y up), page by page.
PAGE_CITIES = {1: [(0.182, 0.66), (0.49, 0.3), (0.81, 0.57)],
               2: [(0.27, 0.35), (0.53, 0.58), (0.81, 0.35)],
               3: [(0.2, 0.43), (0.48, 0.71), (0.48, 0.32), (0.82, 0.35)]}
PAGE_EDGES = {0: (None, 0.55), 1: (0.55, 0.45), 2: (0.45, 0.42), 3: (0.42, None)}


def map_page(k):
    w, h = 568, 320
    cv = Canvas(w, h)
    cv.add(rect(0, 0, w, h, 0, cv.lin([(0, "#5FC4E8"), (1, "#2D8FC8")])))
    for i in range(14):
        x = (i * 97 + k * 41) % w
        y = (i * 53 + k * 29) % h
        cv.add(path(f"M{x},{y} q6,-4 12,0 q6,4 12,0", None, "#FFFFFF", 1.2, 0.4))
    pts = []
    left, right = PAGE_EDGES[k]
    if left is not None:
        pts.append((0, (1 - left) * h))
    for fx, fy in PAGE_CITIES.get(k, []):
        x, y = fx * w, (1 - fy) * h
        pts.append((x, y))
        blob = []
        for a in range(0, 360, 20):
            rr = 1 + 0.12 * math.sin(math.radians(a * 3 + x))
            blob.append((x + 84 * rr * math.cos(math.radians(a)), y + 8 + 62 * rr * math.sin(math.radians(a))))
        cv.add(poly(blob, "#F2DDA0", "#D9B874", 2))
        cv.add(poly([(bx + (x - bx) * 0.12, by + (y + 8 - by) * 0.12) for bx, by in blob], "#7CCB6A"))
    if k == 0:
        cv.add(text(w * 0.42, h * 0.36, "PELORA", 58, "gold", "ink", 8))
        cv.add(text(w * 0.42, h * 0.56, "BINGO", 58, "white", "ink", 8))
        cv.add(text(w * 0.42, h * 0.74, "WORLD TOUR", 20, "white", "navy", 4))
        cx, cy = w * 0.85, h * 0.25
        cv.add(circle(cx, cy, 30, "#FFFFFF", "ink", 2, 0.85))
        cv.add(poly([(cx, cy - 28), (cx + 7, cy), (cx, cy + 28), (cx - 7, cy)], c("red"), "ink", 1))
        cv.add(poly([(cx - 28, cy), (cx, cy - 7), (cx + 28, cy), (cx, cy + 7)], c("navy"), "ink", 1, 0.7))
        cv.add(text(cx, cy - 38, "N", 11, "ink"))
        pts.append((w * 0.85, h * 0.62))
    if right is not None:
        pts.append((w, (1 - right) * h))
    if len(pts) > 1:
        d = "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in pts)
        cv.add(path(d, None, "#FFFFFF", 4, 0.9, 'stroke-dasharray="2 10"'))
    return cv.pic(f"MapNodeBg_{k}.png", "MapLayer")


def star_badge():
    """The city's star node: every part is drawn in place on the same badge, so the base,
    the five stars, the three collection marks and the lock stack into one picture."""
    S = "MapLayer"
    out = []
    w, h = 100, 42

    def star_at(k):
        return 18 + 16 * k, 15

    def pip_at(j):
        return 34 + 16 * j, 32

    cv = Canvas(w, h)
    plate(cv, 2, 2, w - 4, h - 4, "ink", 12, 0.8)
    for k in range(5):
        cv.add(star_outline(*star_at(k), 7))
    for j in range(3):
        x, y = pip_at(j)
        cv.add(circle(x, y, 4.5, "#000000", c("grey"), 1, 0.6))
    out.append(cv.pic("star_di.png", S))
    for k in range(5):
        cv = Canvas(w, h)
        cv.add(star(*star_at(k), 7.5))
        out.append(cv.pic(f"star_{k}.png", S))
    for j in range(1, 4):
        cv = Canvas(w, h)
        x, y = pip_at(j - 1)
        cv.add(puzzle_icon(x, y, 6))
        out.append(cv.pic(f"starIcon_{j}.png", S))
    cv = Canvas(w, h)
    cv.add(rect(2, 2, w - 4, h - 4, 12, "#000000", opacity=0.45))
    cv.add(lock(w / 2, h / 2 + 2, 14))
    out.append(cv.pic("star_key.png", S))
    return out


def city_dialog():
    S = "CityLayer"
    out = []
    w, h = 420, 290
    cv = Canvas(w, h)
    # Frame with a window (top 58..198) through which the city picture shows.
    cv.add(rect(2, 6, w - 4, h - 8, 22, "#000000", opacity=0.35))
    frame = (f"M24,2 h{w - 48} a22,22 0 0 1 22,22 v{h - 48} a22,22 0 0 1 -22,22 h-{w - 48} a22,22 0 0 1 -22,-22 v-{h - 48} a22,22 0 0 1 22,-22 Z "
             f"M26,58 a12,12 0 0 0 -12,12 v116 a12,12 0 0 0 12,12 h{w - 52} a12,12 0 0 0 12,-12 v-116 a12,12 0 0 0 -12,-12 Z")
    cv.add(path(frame, cv.lin([(0, c("navy_light")), (1, c("navy"))]), "ink", 1.6, extra='fill-rule="evenodd"'))
    cv.add(rect(14, 58, w - 28, 140, 12, None, c("gold"), 2.5))
    cv.add(rect(8, 206, w - 16, 76, 14, c("cream"), dark("cream", 0.25), 1))
    out.append(cv.pic("city_kuang.png", S))
    cv = Canvas(48, 48)
    cv.add(rect(1, 1, 46, 46, 10, c("cream_dark"), dark("cream_dark", 0.3), 1.2))
    out.append(cv.pic("city_rewards_di.png", S))
    cv = Canvas(66, 52)
    button(cv, 2, 2, 62, 48, "orange", None, r=12)
    cv.add(puzzle_icon(33, 22, 13, "gold"))
    out.append(cv.pic("city_jigsaw.png", S))
    cv = Canvas(28, 28)
    cv.add(cash(14, 14, 11))
    out.append(cv.pic("city_cash.png", S))
    cv = Canvas(120, 50)
    button(cv, 2, 2, 116, 46, "green", "PLAY", 20, icon=lambda x, y, s: g_play(x, y, s))
    out.append(cv.pic("city_play.png", S))
    w2, h2 = 112, 36

    def slot(j):
        return 30 + 26 * j, 18

    cv = Canvas(w2, h2)
    plate(cv, 2, 2, w2 - 4, h2 - 4, "ink", 14, 0.8)
    for j in range(3):
        x, y = slot(j)
        cv.add(path(__import__("kit").puzzle_piece_path(x - 1, y + 2, 7), "#000000", c("grey"), 1, 0.5))
    out.append(cv.pic("citystar_di.png", S))
    for j in range(1, 4):
        cv = Canvas(w2, h2)
        x, y = slot(j - 1)
        cv.add(puzzle_icon(x, y, 11))
        out.append(cv.pic(f"citystar_{j}.png", S))
    return out


def in_home():
    S = "UIInHome"
    out = []
    # Profile.
    w, h = 440, 290
    cv = Canvas(w, h)
    panel(cv, 2, 2, w - 4, h - 4, 20, "cream", "navy", 6)
    cv.add(rect(210, 8, 224, 274, 12, c("navy"), opacity=0.15))
    cv.add(text(321, 18, "STATISTICS", 10, c("navy")))
    for y, icon in ((0.316, coin), (0.206, cash), (0.095, puzzle_icon)):
        yy = (1 - y) * h
        cv.add(rect(28, yy - 12, 172, 24, 12, c("ink"), opacity=0.18))
        cv.add(icon(44, yy, 9))
    out.append(cv.pic("ProfileLayer_Bk.png", S))
    cv = Canvas(220, 35)
    cv.add(rect(1, 2, 218, 31, 8, "#FFFFFF", c("cream_dark"), 1, 0.9))
    out.append(cv.pic("ProfileLayer_CellBk.png", S))
    cv = Canvas(30, 30)
    round_button(cv, 15, 14, 12, "orange", lambda x, y, s: pencil(x, y, s * 1.2))
    out.append(cv.pic("ProfileLayer_Change.png", S))
    cv = Canvas(120, 28)
    plate(cv, 1, 2, 118, 24, "ink", 10, 0.35)
    cv.add(pencil(108, 14, 7))
    out.append(cv.pic("ProfileLayer_ChangeName.png", S))
    for name, icon, colr in (("ProfileLayer_Collects.png", lambda: puzzle_icon(22, 25, 13), "orange"),
                             ("ProfileLayer_Achievement.png", lambda: trophy(22, 24, 13), "purple")):
        cv = Canvas(96, 52)
        button(cv, 2, 2, 92, 48, colr, None, r=12)
        cv.add(icon())
        out.append(cv.pic(name, S))
    cv = Canvas(112, 12)
    cv.add(rect(0, 0, 112, 12, 6, cv.lin([(0, c("blue")), (1, c("teal"))], 0, 0, 1, 0)))
    out.append(cv.pic("ProfileLayer_PreBk.png", S))
    cv = Canvas(116, 16)
    cv.add(rect(1, 1, 114, 14, 7, None, "ink", 1.5))
    cv.add(rect(4, 2.5, 108, 3.5, 1.7, "#FFFFFF", opacity=0.35))
    out.append(cv.pic("ProfileLayer_PreUp.png", S))
    cv = Canvas(36, 36)
    cv.add(star(18, 18, 17))
    out.append(cv.pic("ProfileLayer_Star.png", S))
    cv = Canvas(84, 84)
    cv.add(rect(2, 4, 80, 78, 16, "#000000", opacity=0.3))
    cv.add(rect(2, 2, 80, 78, 16, cv.lin([(0, c("gold")), (1, c("gold_dark"))]), "ink", 1.5))
    cv.add(rect(6, 6, 72, 70, 12, c("navy")))
    out.append(cv.pic("ProfileLayer_UserBk.png", S))

    # Avatar chooser and name editor.
    w, h = 400, 220
    cv = Canvas(w, h)
    panel(cv, 2, 2, w - 4, h - 4, 20, "cream", "navy", 6, 44)
    cv.add(rect(10, 62, 380, 86, 10, c("navy"), opacity=0.15))
    out.append(cv.pic("ChangeAavtar_Bk.png", S))
    cv = Canvas(200, 34)
    cv.add(text(100, 17, "CHOOSE AVATAR", 17, "white", "ink", 3))
    out.append(cv.pic("ChangeAavtar_Title.png", S))
    cv = Canvas(120, 50)
    cv.add(rect(1, 1, 118, 48, 14, c("ink"), c("gold"), 2, 0.85))
    out.append(cv.pic("ChangeName_Bk.png", S))

    # Achievements: cell 360 x 52; stars sit at 5.8 %, 11.3 % and 16.8 % of its width.
    w, h = 430, 290
    cv = Canvas(w, h)
    panel(cv, 2, 2, w - 4, h - 4, 20, "cream", "purple_dark", 6, 40)
    cv.add(text(w / 2, 22, "ACHIEVEMENTS", 17, "white", "ink", 3))
    out.append(cv.pic("AchieveLayer_Bk.png", S))
    cw, ch = 360, 52
    cv = Canvas(cw, ch)
    cv.add(rect(1, 2, cw - 2, ch - 4, 10, "#FFFFFF", c("cream_dark"), 1.2, 0.92))
    cv.add(rect(4, 5, 60, ch - 10, 8, c("purple"), opacity=0.15))
    out.append(cv.pic("AchieveLayer_CellBk_new.png", S))
    for i in range(1, 4):
        cv = Canvas(cw, ch)
        x = cw * (0.0578 + 0.055 * (i - 1))
        cv.add(star(x, ch * (1 - 0.6296), 9.5))
        out.append(cv.pic(f"AchieveLayer_newStar_{i}.png", S))
    cv = Canvas(72, 20)
    plate(cv, 1, 1, 70, 18, "green", 9)
    cv.add(g_check(12, 10, 5))
    cv.add(text(42, 10, "DONE", 9, "white", "ink", 1.4))
    out.append(cv.pic("AchieveLayer_arhieved_new.png", S))
    cv = Canvas(72, 20)
    plate(cv, 1, 1, 70, 18, "grey_dark", 9)
    cv.add(clock_icon(12, 10, 5.5))
    cv.add(text(43, 10, "ON THE WAY", 7, "white", "ink", 1.1))
    out.append(cv.pic("AchieveLayer_NotAchieved.png", S))

    # Daily bonus.
    w, h = 400, 270
    cv = Canvas(w, h)
    panel(cv, 2, 2, w - 4, h - 4, 20, "cream", "green_dark", 6, 44)
    cv.add(text(w / 2, 24, "DAILY BONUS", 18, "white", "ink", 3))
    for fx in (0.279, 0.727):
        cv.add(rect(w * fx - 70, 56, 140, 100, 14, c("green"), opacity=0.15))
    out.append(cv.pic("DailyBonus_Bk.png", S))
    cv = Canvas(96, 96)
    cv.add(rays(cv, 48, 48, 47, 16, "#FFE58A", 0.75))
    out.append(cv.pic("DailyBonus_Flower.png", S))
    cv = Canvas(56, 44)
    for dx, dy in ((-8, 6), (6, 2), (0, -6)):
        cv.add(cash(28 + dx, 22 + dy, 11))
    out.append(cv.pic("DailyBonus_Cashs.png", S))
    cv = Canvas(114, 40)
    button(cv, 2, 2, 110, 36, "green", "CLAIM", 14)
    out.append(cv.pic("DailyBonus_Claim.png", S))

    # Collections.
    w, h = 460, 290
    cv = Canvas(w, h)
    panel(cv, 2, 2, w - 4, h - 4, 20, "cream", "orange_dark", 6)
    cv.add(rect(306, 40, 144, 210, 14, c("orange_dark"), opacity=0.14))
    cv.add(text(378, 56, "REWARDS", 11, c("orange_dark")))
    out.append(cv.pic("CollectsLayer_Bk.png", S))
    for name, left in (("CollectsLayer_Left.png", True), ("CollectsLayer_Right.png", False)):
        cv = Canvas(34, 46)
        cv.add(rect(2, 3, 30, 42, 10, "#000000", opacity=0.3))
        cv.add(rect(2, 1, 30, 42, 10, cv.lin([(0, light("orange", 0.3)), (1, c("orange"))]), "ink", 1.3))
        cv.add(g_arrow(17, 22, 10, "white", left))
        out.append(cv.pic(name, S))
    cv = Canvas(120, 44)
    button(cv, 2, 2, 116, 40, "green", "PLAY", 17, icon=lambda x, y, s: g_play(x, y, s))
    out.append(cv.pic("CollectsLayer_Play.png", S))
    return out


def pictures():
    out = hud() + avatars() + star_badge() + city_dialog() + in_home()
    out += [map_page(k) for k in range(4)]
    return out
