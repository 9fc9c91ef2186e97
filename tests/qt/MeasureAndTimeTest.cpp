// Text measuring and timers on Qt.

#include <QFontMetrics>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/qt/QtSystem.h"
#include "platform/qt/text/Fonts.h"
#include "platform/qt/text/QtTextMetrics.h"

namespace driftleaf {
namespace {

TEST(QtTextMetricsTest, MeasuresATabAsOneCharacter) {
  const QtTextMetrics metrics;
  const FontSpec font;
  const QFontMetrics qt(toQFont(font));
  EXPECT_EQ(metrics.lineHeight(font), qt.ascent() + qt.descent());
  EXPECT_EQ(metrics.lineWidth(font, "a\tb"), metrics.lineWidth(font, "a b"));
  EXPECT_LT(metrics.lineWidth(font, "\t\t"), qt.horizontalAdvance(QStringLiteral("\t")));
  EXPECT_GT(metrics.lineWidth(font, "\xC3\xBC"), 0);  // UTF-8
  EXPECT_EQ(metrics.lineWidth(font, ""), 0);
}

// Runs the loop until a second timer of the interval, started now, has ticked twice: a timer of
// that interval that was running all along has had its turn meanwhile.
void RunTwoTurns(QtSystem& system, std::int32_t intervalMs) {
  int turns = 0;
  const auto barrier = system.createTimer(intervalMs, [&] { ++turns; });
  barrier->start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return turns >= 2; }, 5000));
}

TEST(QtTimerTest, TicksOnlyWhileStarted) {
  QtSystem system;
  int ticks = 0;
  const auto timer = system.createTimer(5, [&] { ++ticks; });
  EXPECT_FALSE(timer->enabled());
  RunTwoTurns(system, 5);
  EXPECT_EQ(ticks, 0);  // created stopped

  timer->start();
  EXPECT_TRUE(timer->enabled());
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 5000));

  timer->stop();
  EXPECT_FALSE(timer->enabled());
  const int stoppedAt = ticks;
  RunTwoTurns(system, 5);
  EXPECT_EQ(ticks, stoppedAt);
}

}  // namespace
}  // namespace driftleaf
