#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <set>

#include "engine/platform/Rand48.h"
#include "engine/platform/Random.h"
#include "engine/platform/ScriptedRandomSource.h"
#include "engine/platform/SystemRandomSource.h"

namespace {

class Rand48SeedTest : public ::testing::TestWithParam<long> {};

TEST_P(Rand48SeedTest, MatchesTheCLibrarySequence) {
  engine::Rand48 ours;
  ours.seed(GetParam());
  ::srand48(GetParam());
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(ours.next(), ::lrand48()) << "draw " << i;
  for (int i = 0; i < 100; ++i) ASSERT_EQ(ours.nextDouble(), ::drand48()) << "double " << i;

  engine::Random::srand48(GetParam());
  ::srand48(GetParam());
  for (int i = 0; i < 100; ++i) ASSERT_EQ(engine::Random::lrand48(), ::lrand48());
}

// Seeds use only their low 32 bits; time-like, negative and extreme values.
INSTANTIATE_TEST_SUITE_P(Seeds, Rand48SeedTest,
                         ::testing::Values(0L, 1L, -1L, 0x7FFFFFFFL, LONG_MIN, LONG_MAX, 1700000000L,
                                           0x123456789ABCL));

// The C library's generator state before anything seeded it, read (and put back) while the
// program starts: the seed tests above change it, and a repeated or shuffled run may have
// run them first.
struct CState {
  unsigned short x[3];
};
const CState kUnseededCState = [] {
  unsigned short probe[3] = {0, 0, 0};
  CState state;
  const unsigned short* previous = ::seed48(probe);
  std::copy(previous, previous + 3, state.x);
  ::seed48(state.x);
  return state;
}();

TEST(Rand48Test, UnseededStateMatchesTheCLibrary) {
  pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    CState unseeded = kUnseededCState;
    ::seed48(unseeded.x);  // the multiplier and addend go back to their defaults too
    engine::Rand48 ours;
    bool same = true;
    for (int i = 0; i < 10; ++i) same = same && ours.next() == ::lrand48();
    ::_exit(same ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

class CountingRand48 : public engine::Rand48Source {
 public:
  void seed(long s) override { seeded = s; }
  long next() override { return 42; }
  long seeded = 0;
};

TEST(RandomTest, SourcesAreReplaceableAndRestorable) {
  auto scripted = std::make_shared<engine::ScriptedRandomSource>(std::vector<std::uint32_t>{7, 0xFFFFFFFFu});
  auto previous = engine::Random::setUniformSource(scripted);
  EXPECT_EQ(engine::Random::uniform32(), 7u);
  EXPECT_EQ(engine::Random::uniform32(), 0xFFFFFFFFu);
  EXPECT_EQ(engine::Random::uniform32(), 7u);  // starts over
  EXPECT_EQ(scripted->drawn(), 3u);
  engine::Random::setUniformSource(previous);

  auto fake = std::make_shared<CountingRand48>();
  auto previous48 = engine::Random::setRand48Source(fake);
  engine::Random::srand48(99);
  EXPECT_EQ(fake->seeded, 99);
  EXPECT_EQ(engine::Random::lrand48(), 42);
  engine::Random::setRand48Source(nullptr);  // back to a real generator
  engine::Random::srand48(5);
  ::srand48(5);
  EXPECT_EQ(engine::Random::lrand48(), ::lrand48());
  engine::Random::setRand48Source(previous48);
}

TEST(RandomTest, SystemSourceCoversEveryBitAcrossRefills) {
  engine::SystemRandomSource source;
  std::set<std::uint32_t> seen;
  std::uint32_t anyOne = 0, anyZero = 0;
  for (int i = 0; i < 1000; ++i) {  // several refills of the internal block
    std::uint32_t v = source.next32();
    seen.insert(v);
    anyOne |= v;
    anyZero |= ~v;
  }
  EXPECT_GT(seen.size(), 990u);
  EXPECT_EQ(anyOne, 0xFFFFFFFFu);
  EXPECT_EQ(anyZero, 0xFFFFFFFFu);
}

}  // namespace
