# Empty dependencies file for morvane_app.
# This may be replaced when dependencies are built.
