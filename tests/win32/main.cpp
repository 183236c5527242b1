// The game's logic tests built for Windows and run under Wine: the headless host, no toolkit.
#include <gtest/gtest.h>

#include "core/kept.h"

int main(int argc, char** argv) {
  sora::SetCheckingKept(true);  // every kept value is worked out again and compared at each use
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
