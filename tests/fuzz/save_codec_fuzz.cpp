// Arbitrary bytes through the save reader. The first byte says how many of the
// following bytes are the read plan (which read comes next, with what limit);
// the rest is the file. Every read either consumes exactly its value or fails
// for good, and whatever was read writes back to bytes that read the same.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "engine/save_codec.h"

namespace {

using Value = std::variant<int32_t, uint32_t, std::string>;  // int, float bits, string

void check(bool ok) {
  if (!ok) std::abort();
}

struct Plan {
  const uint8_t* ops;
  size_t size;
};

// Reads by the plan until the reader fails or runs out, writing every value
// read to echo. Counts are checked against what is left, which only holds in
// the original data, so the echo is read back with counts as plain ints.
std::vector<Value> readAll(eng::SaveReader& r, Plan plan, bool countsAsInts,
                           eng::SaveWriter& echo) {
  std::vector<Value> values;
  for (size_t step = 0; !r.failed() && !r.atEnd(); ++step) {
    const uint8_t op = plan.ops[step % plan.size];
    const size_t arg = op >> 2;
    const size_t before = r.remaining();
    bool ok = false;
    switch (op & 3) {
      case 0: {
        int32_t v;
        if ((ok = r.readInt32(v))) {
          values.emplace_back(v);
          echo.writeInt32(v);
        }
        break;
      }
      case 1: {
        float v;
        if ((ok = r.readFloat(v))) {
          values.emplace_back(std::bit_cast<uint32_t>(v));
          echo.writeFloat(v);
        }
        break;
      }
      case 2: {
        std::string s;
        const size_t maxBytes = arg * arg * 4;
        if ((ok = r.readString(s, maxBytes))) {
          check(s.size() <= maxBytes && s.size() < before - r.remaining());
          values.emplace_back(s);
          echo.writeString(s);
        }
        break;
      }
      default: {
        int32_t n;
        ok = countsAsInts ? r.readInt32(n) : r.readCount(n, arg);
        if (ok) {
          if (!countsAsInts)
            check(n >= 0 && static_cast<size_t>(n) <= r.remaining() / std::max<size_t>(arg, 1));
          values.emplace_back(n);
          echo.writeInt32(n);
        }
        break;
      }
    }
    if (ok) {
      check(!r.failed() && r.remaining() < before);
      if ((op & 3) != 2) check(before - r.remaining() == 4);
    } else {
      // Failed for good: nothing more is read, whatever is left.
      int32_t v;
      std::string s;
      check(r.failed() && !r.readInt32(v) && !r.readString(s, 1 << 20) && r.failed());
    }
  }
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const Plan plan{data + 1, std::min<size_t>(1 + data[0] % 16, size - 1)};
  eng::SaveReader r(std::vector<uint8_t>(data + 1 + plan.size, data + size));
  eng::SaveWriter echo;
  const std::vector<Value> first = readAll(r, plan, false, echo);

  eng::SaveReader again(echo.bytes());
  eng::SaveWriter echo2;
  const std::vector<Value> second = readAll(again, plan, true, echo2);
  check(!again.failed() && again.atEnd());
  check(second == first && echo2.bytes() == echo.bytes());
  return 0;
}
