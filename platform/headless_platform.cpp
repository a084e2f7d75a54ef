// The headless platform lives beside the desktop one; this unit keeps the
// platform library non-empty until the desktop services land.
namespace platform {}
