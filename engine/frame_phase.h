#pragma once
// The phases of one frame, in the order the frame loop runs them.

namespace eng {

enum class FramePhase {
  Idle,          // between frames: a screen being built, a test poking at the world
  Time,          // time advances (scaled and unscaled dt, game clock, real time)
  Physics,       // the physics step of scaled time, then its contact callbacks
  Events,        // app events, input state and pointer events, advertising events
  Updates,       // start() of components due to start, then update()
  Routines,      // timed routines and named delayed calls that are due
  Render,        // drawing
  EndOfFrame,    // routines waiting for the end of the frame
  Removals,      // objects marked by destroy() leave the tree
  ScreenChange,  // a requested screen change; then changed settings are written
};

}  // namespace eng
