"""Every picture the game names, and the sheet each one goes in.

The sheets follow the times the game loads them: launch sheets hold what both the home
scene and the round show, home sheets what only the home scene shows, "GameLayer" what
only the round shows. "images" are loose files in resources/images, for pictures that
must be found while no suitable sheet is loaded; "icons" the desktop's icons in
resources/icons.
"""
import art_cities
import art_round
import art_shop
import art_home
import art_common
import art_icon

SHEETS = ["AllCollects", "HomeLayer", "UIOthers", "ShopAndPowerUp", "LeveUpAndSettings",
          "UIInHome", "Avatars", "MapLayer", "CityLayer", "GameLayer"]


def pictures():
    out = []
    for mod in (art_cities, art_round, art_shop, art_home, art_common, art_icon):
        out.extend(mod.pictures())
    return out
