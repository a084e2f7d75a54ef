# Empty dependencies file for morvane_breaker.
# This may be replaced when dependencies are built.
