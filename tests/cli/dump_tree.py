"""Reading state dumps in the command-line checks."""


def find(objects, name):
    """The first object of that name in a dump's scene tree, depth first, or None."""
    for o in objects:
        if o["name"] == name:
            return o
        hit = find(o.get("children", []), name)
        if hit:
            return hit
    return None
