# Empty dependencies file for morvane_render_icons.
# This may be replaced when dependencies are built.
