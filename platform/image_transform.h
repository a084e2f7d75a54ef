#pragma once
// Scales and turns a picture on the CPU, for the software renderer: SDL's own
// scaled and rotated copies go through slow generic paths there, while a plain
// copy of a ready-made image is fast.

#include "art/pictures.h"

namespace platform {

// The picture drawn at w x h pixels, turned counter-clockwise by deg degrees (as
// seen on screen) about its centre and mirrored as asked, in the smallest image
// that holds it; the result's centre is the picture's centre. Straight alpha in
// and out; filtering works on premultiplied colour so edges keep their colour.
art::Image transformImage(const art::Image& src, int w, int h, float deg, bool flipX, bool flipY);

// Only the part [cx, cx + cw) x [cy, cy + ch) of the picture drawn at w x h
// (unturned): a picture far larger than the screen costs only what shows.
// With columnIfFlat, when every row of that part is one opaque colour, only its
// one-pixel column: each pixel the colour of its row.
art::Image scaleRegion(const art::Image& src, int w, int h, int cx, int cy, int cw, int ch,
                       bool columnIfFlat = false);

}  // namespace platform
