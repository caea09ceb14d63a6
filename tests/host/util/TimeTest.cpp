#include "host/util/DateTime.h"
#include "host/util/GUtility.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace {

using host::DateTime;
using host::GUtility;
using namespace std::chrono;

// Pins the clock and the process time zone for one test, and restores both after it.
class TimeTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // The installed clock captures this fixture, so it has to be dropped before the fixture is
        // destroyed.
        DateTime::SetClock({});
        // The offset is static and would otherwise carry a sync from one test into the next.
        GUtility::serverTimeOffset = 0;
        if (savedTz_)
            ::setenv("TZ", savedTz_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

    void SetTimeZone(const char* tz) {
        // Only the first call saves the old value; a second call in the same test would otherwise
        // save the first test zone instead.
        if (!savedTz_) savedTz_ = std::getenv("TZ") ? std::getenv("TZ") : "";
        ::setenv("TZ", tz, 1);
    }

    void PinClock(int64_t unixMilliseconds) { PinClockMicros(unixMilliseconds * 1000); }
    void PinClockMicros(int64_t unixMicroseconds) {
        now_ = system_clock::time_point(microseconds(unixMicroseconds));
        // Reads now_ when called, through the captured fixture, rather than holding a copy of the
        // instant.
        DateTime::SetClock([this] { return now_; });
    }

    system_clock::time_point now_;
    std::optional<std::string> savedTz_;
};

// Fixed offset UTC+8, and Central European time with its daylight-saving rule.
constexpr const char* kChina = "CST-8";
// POSIX offsets count westward, so CET-1 is UTC+1. Summer time runs from the last Sunday in March
// to the last Sunday in October, when it ends at 03:00.
constexpr const char* kEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

constexpr int64_t kNov2023 = 1'700'000'000;  // 2023-11-14 22:13:20 UTC

TEST_F(TimeTest, DateTimeFieldsAndText) {
    DateTime d(2024, 2, 29, 23, 59, 58, 999);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.Hour(), 23);
    EXPECT_EQ(d.Minute(), 59);
    EXPECT_EQ(d.Second(), 58);
    EXPECT_EQ(d.Millisecond(), 999);
    EXPECT_EQ(d.DayOfWeek(), 4);                  // Thursday
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), 1);  // Monday
    // The text stops at whole seconds: the 999 milliseconds are neither printed nor rounded up.
    EXPECT_EQ(d.ToString(), "2024-02-29 23:59:58");
    std::ostringstream text;
    text << DateTime(7, 3, 4, 5, 6, 7);
    // Streaming uses the same layout, with the year padded to four digits.
    EXPECT_EQ(text.str(), "0007-03-04 05:06:07");
}

TEST_F(TimeTest, DateTimeArithmeticAndOrder) {
    DateTime d(2023, 12, 31, 23, 59, 59);
    // 23:59:59 plus 1.5 s carries through minute, hour, day, month and year, and leaves 500 ms.
    DateTime next = d.AddSeconds(1.5);
    EXPECT_EQ(next.ToString(), "2024-01-01 00:00:00");
    EXPECT_EQ(next.Millisecond(), 500);
    EXPECT_DOUBLE_EQ(next - d, 1.5);
    EXPECT_DOUBLE_EQ(d - next, -1.5);
    EXPECT_LT(d, next);
    // 2024 is a leap year, so 366 days after 31 December 2023 is 31 December 2024.
    EXPECT_EQ(d.AddSeconds(86400 * 366.0), DateTime(2024, 12, 31, 23, 59, 59));
    EXPECT_EQ(DateTime(), DateTime(1, 1, 1));
}

TEST_F(TimeTest, DateTimeRejectsValuesOutsideTheCalendar) {
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 24), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 0, 0, 0, 1000), std::out_of_range);
    EXPECT_THROW(DateTime(9999, 12, 31, 23, 59, 59).AddSeconds(1), std::out_of_range);
    EXPECT_THROW(DateTime().AddSeconds(-0.001), std::out_of_range);
    EXPECT_THROW(GUtility::TimeStampToDateTime(INT64_MAX), std::out_of_range);
    EXPECT_THROW(GUtility::TimeStampToDateTime(-253'402'300'800), std::out_of_range);
}

TEST_F(TimeTest, TimeStampsAreLocalUnderAFixedOffset) {
    SetTimeZone(kChina);
    EXPECT_EQ(GUtility::TimeStampToDateTime(0).ToString(), "1970-01-01 08:00:00");
    EXPECT_EQ(GUtility::TimeStampToDateTime(kNov2023).ToString(), "2023-11-15 06:13:20");
    EXPECT_EQ(GUtility::DateTimeToTimeStamp(DateTime(2023, 11, 15, 6, 13, 20)), kNov2023);
    // Truncated toward zero on both sides of the epoch.
    EXPECT_EQ(GUtility::DateTimeToTimeStamp(DateTime(1970, 1, 1, 8, 0, 1, 999)), 1);
    // 07:59:58.001 is 1.999 s before the epoch: truncation gives -1, where rounding down would
    // give -2.
    EXPECT_EQ(GUtility::DateTimeToTimeStamp(DateTime(1970, 1, 1, 7, 59, 58, 1)), -1);
    // Past 2038: no 32-bit overflow.
    EXPECT_EQ(GUtility::DateTimeToTimeStamp(GUtility::TimeStampToDateTime(4'102'444'800)),
              4'102'444'800);
    // The extra 250 ms must vanish from ServerTime and from ServerDateTime, which is compared with
    // a value of zero milliseconds.
    PinClock(kNov2023 * 1000 + 250);
    EXPECT_EQ(DateTime::Now().ToString(), "2023-11-15 06:13:20");
    EXPECT_EQ(DateTime::UtcNow().ToString(), "2023-11-14 22:13:20");
    EXPECT_EQ(GUtility::ServerTime(), kNov2023);
    EXPECT_EQ(GUtility::ServerDateTime(), DateTime(2023, 11, 15, 6, 13, 20));
}

// Zones whose offset today is not their 1970 one, and zones where it is.
struct ZoneCase {
    const char* tz;
    const char* november;  // local reading at kNov2023
    const char* july;      // local reading at kJuly2024
};

constexpr int64_t kJuly2024 = 1'719'835'200;  // 2024-07-01 12:00:00 UTC

constexpr ZoneCase kZones[] = {
    {"UTC", "2023-11-14 22:13:20", "2024-07-01 12:00:00"},
    {"Europe/London", "2023-11-14 22:13:20", "2024-07-01 13:00:00"},        // +1 all through 1970
    {"Australia/Lord_Howe", "2023-11-15 09:13:20", "2024-07-01 22:30:00"},  // +10 in 1970
    {"America/St_Johns", "2023-11-14 18:43:20", "2024-07-01 09:30:00"},
    {"Asia/Kolkata", "2023-11-15 03:43:20", "2024-07-01 17:30:00"},
};

TEST_F(TimeTest, ServerDateTimeIsTheLocalWallClockInEveryZone) {
    for (const ZoneCase& zone : kZones) {
        ASSERT_TRUE(std::filesystem::exists(std::string("/usr/share/zoneinfo/") + zone.tz))
            << zone.tz << ": the tzdata package is missing";
        SetTimeZone(zone.tz);
        for (auto [unix, local] :
             {std::pair{kNov2023, zone.november}, std::pair{kJuly2024, zone.july}}) {
            PinClock(unix * 1000);
            EXPECT_EQ(DateTime::Now().ToString(), local) << zone.tz;
            EXPECT_EQ(GUtility::ServerTime(), unix) << zone.tz << " " << local;
            EXPECT_EQ(GUtility::ServerDateTime(), DateTime::Now()) << zone.tz << " " << local;
            EXPECT_EQ(GUtility::TimeStampToDateTime(unix).ToString(), local) << zone.tz;
            EXPECT_EQ(GUtility::DateTimeToTimeStamp(DateTime::Now()), unix)
                << zone.tz << " " << local;
        }
    }
}

TEST_F(TimeTest, TimeStampsFollowDaylightSavingChanges) {
    SetTimeZone(kEurope);
    // 2024-03-31 01:00 UTC: clocks go from 02:00 to 03:00; 2024-10-27 01:00 UTC: from 03:00
    // back to 02:00.
    constexpr int64_t kSpringForward = 1'711'846'800;
    constexpr int64_t kFallBack = 1'729'990'800;
    EXPECT_EQ(GUtility::TimeStampToDateTime(kSpringForward - 1).ToString(), "2024-03-31 01:59:59");
    EXPECT_EQ(GUtility::TimeStampToDateTime(kSpringForward).ToString(), "2024-03-31 03:00:00");
    EXPECT_EQ(GUtility::TimeStampToDateTime(kFallBack - 1).ToString(), "2024-10-27 02:59:59");
    EXPECT_EQ(GUtility::TimeStampToDateTime(kFallBack).ToString(), "2024-10-27 02:00:00");
    for (int64_t t = kSpringForward - 7200; t <= kSpringForward + 7200; t += 900) {
        EXPECT_EQ(GUtility::DateTimeToTimeStamp(GUtility::TimeStampToDateTime(t)), t) << t;
    }
    // A reading the clock skips counts with the offset before the change; a reading it shows
    // twice is its first showing.
    EXPECT_EQ(GUtility::DateTimeToTimeStamp(DateTime(2024, 3, 31, 2, 30)), kSpringForward + 1800);
    EXPECT_EQ(GUtility::DateTimeToTimeStamp(DateTime(2024, 10, 27, 2, 30)), kFallBack - 1800);
    EXPECT_EQ(GUtility::DateTimeToTimeStamp(DateTime(2024, 10, 27, 3, 30)), kFallBack + 5400);
}

TEST_F(TimeTest, ServerTimeAfterSyncIsTheServerValueWithinTheSameSecond) {
    SetTimeZone(kChina);
    PinClock(kNov2023 * 1000 + 100);
    GUtility::SyncTimeFromServer(2'000'000'000);
    // The sync happens 100 ms into a second. The offset is taken between whole seconds, so the
    // value holds up to 999 ms and moves on exactly at the next local second.
    EXPECT_EQ(GUtility::ServerTime(), 2'000'000'000);
    PinClock(kNov2023 * 1000 + 999);
    EXPECT_EQ(GUtility::ServerTime(), 2'000'000'000);
    PinClock(kNov2023 * 1000 + 1000);
    EXPECT_EQ(GUtility::ServerTime(), 2'000'000'001);
    EXPECT_EQ(GUtility::serverTimeOffset, 2'000'000'000 - kNov2023);
    EXPECT_EQ(GUtility::ServerDateTime(), GUtility::TimeStampToDateTime(2'000'000'001));
}

// A server time or an offset that a script sets can be anything: the sum never overflows.
TEST_F(TimeTest, ServerTimesPastTheDateRangeAreRefusedOrStayAtTheEnd) {
    PinClock(kNov2023 * 1000);
    GUtility::SyncTimeFromServer(2'000'000'000);
    for (int64_t stamp : {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()})
        EXPECT_THROW(GUtility::SyncTimeFromServer(stamp), std::out_of_range) << stamp;
    EXPECT_EQ(GUtility::ServerTime(), 2'000'000'000);
    GUtility::serverTimeOffset = std::numeric_limits<int64_t>::max() - 5;
    EXPECT_EQ(GUtility::ServerTime(), std::numeric_limits<int64_t>::max());
    EXPECT_THROW(GUtility::ServerDateTime(), std::out_of_range);
    GUtility::serverTimeOffset = std::numeric_limits<int64_t>::min();
    EXPECT_THROW(GUtility::ServerDateTime(), std::out_of_range);
    GUtility::serverTimeOffset = 0;
}

TEST_F(TimeTest, ServerTimeRunsEvenlyThroughADaylightSavingChange) {
    SetTimeZone(kEurope);
    constexpr int64_t kSpringForward = 1'711'846'800;
    PinClock((kSpringForward - 1800) * 1000);
    GUtility::SyncTimeFromServer(5000);
    PinClock((kSpringForward + 1800) * 1000);
    // One real hour passes, while the wall clock goes from 01:30 to 03:30; a server time built on
    // wall time would give 5000 + 7200.
    EXPECT_EQ(GUtility::ServerTime(), 5000 + 3600);
}

TEST_F(TimeTest, IclockIsUnixMillisecondsModulo2To32) {
    PinClock(kNov2023 * 1000);
    EXPECT_EQ(GUtility::iclock(), static_cast<uint32_t>(kNov2023 * 1000 % (int64_t{1} << 32)));
    // One millisecond before the third multiple of 2^32, the largest value the 32-bit result can
    // hold.
    PinClock((int64_t{1} << 32) * 3 - 1);
    EXPECT_EQ(GUtility::iclock(), 0xFFFFFFFFu);
    PinClock((int64_t{1} << 32) * 3 + 5);
    EXPECT_EQ(GUtility::iclock(), 5u);  // wrapped
    PinClockMicros(((int64_t{1} << 32) + 7) * 1000 + 500);
    EXPECT_EQ(GUtility::iclock(), 8u);  // rounded to the nearest millisecond
    PinClockMicros(((int64_t{1} << 32) + 7) * 1000 + 499);
    EXPECT_EQ(GUtility::iclock(), 7u);
}

// A span and its expected signed count, taken from start to end. Time parts left out of the braces
// are zero.
struct SpanCase {
    DateTime start, end;
    int count;
};

// Only the dates matter: two seconds across midnight count as 1, nearly 24 hours within one date
// count as 0, and a reversed span is negative. The 61 is 31 days of January, 29 of February and 1
// more to reach 1 March.
TEST_F(TimeTest, NaturalDaysCountDateChanges) {
    const SpanCase kCases[] = {
        {{2024, 3, 1, 23, 59, 59}, {2024, 3, 2, 0, 0, 1}, 1},
        {{2024, 3, 1, 0, 0, 0}, {2024, 3, 1, 23, 59, 59}, 0},
        {{2024, 3, 2, 0, 0, 1}, {2024, 3, 1, 23, 59, 59}, -1},
        {{2023, 12, 31, 12}, {2024, 3, 1, 1}, 61},  // through a leap day
        {{2024, 3, 1, 8}, {2024, 3, 4, 7}, 3},
    };
    for (const SpanCase& c : kCases) {
        EXPECT_EQ(GUtility::GetNaturalDaysCount(c.start, c.end), c.count)
            << c.start << " " << c.end;
    }
}

// Whole elapsed hours, with the rest dropped: 1:59:59 gives 1, and the same span reversed gives
// -1, not -2. Two days and three hours give 51.
TEST_F(TimeTest, HoursCountTruncatesTowardZero) {
    const SpanCase kCases[] = {
        {{2024, 3, 1, 10, 0, 0}, {2024, 3, 1, 11, 59, 59}, 1},
        {{2024, 3, 1, 11, 59, 59}, {2024, 3, 1, 10, 0, 0}, -1},
        {{2024, 3, 1, 10, 0, 0}, {2024, 3, 3, 13, 0, 0}, 51},
        {{2024, 3, 1, 10, 0, 0}, {2024, 3, 1, 10, 59, 59, 999}, 0},
    };
    for (const SpanCase& c : kCases) {
        EXPECT_EQ(GUtility::GetHoursCount(c.start, c.end), c.count) << c.start << " " << c.end;
    }
}

TEST_F(TimeTest, NoCacheUrlAppendsTheServerTime) {
    SetTimeZone(kChina);
    PinClock(kNov2023 * 1000);
    // With the clock pinned, the synced value is still 1234 when the URL is built.
    GUtility::SyncTimeFromServer(1234);
    EXPECT_EQ(GUtility::NoCacheUrl("http://127.0.0.1/fat"), "http://127.0.0.1/fat?r=1234");
    // A query already there does not change the separator.
    EXPECT_EQ(GUtility::NoCacheUrl("http://127.0.0.1/fat?v=3"), "http://127.0.0.1/fat?v=3?r=1234");
}

}  // namespace
