#include "host/util/DateTime.h"

#include <fmt/format.h>

#include <cmath>
#include <ctime>
#include <ostream>
#include <stdexcept>

namespace host {

namespace {

using namespace std::chrono;

constexpr int64_t kMsPerSecond = 1000;
constexpr int64_t kMsPerDay = 86'400'000;
constexpr int64_t kDaysBeforeUnixEpoch = 719'162;  // 0001-01-01 to 1970-01-01
constexpr int64_t kMaxMs = 315'537'897'599'999;    // 9999-12-31 23:59:59.999

DateTime::Clock& ClockHook() {
    static DateTime::Clock clock;
    return clock;
}

// Rounds down for a positive b, where plain division rounds toward zero: -1 ms becomes second -1,
// not 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - (a % b < 0 ? 1 : 0);
}

void Require(bool inRange, const char* what) {
    if (!inRange) throw std::out_of_range(std::string("DateTime: ") + what + " out of range");
}

// Takes the offset in force at that instant, daylight saving included, so summer and winter times
// in one zone can differ.
int64_t LocalUtcOffsetMs(int64_t unixMilliseconds) {
    // tzset makes a TZ changed at run time take effect; localtime_r alone may not re-read it.
    ::tzset();
    std::time_t seconds = static_cast<std::time_t>(FloorDiv(unixMilliseconds, kMsPerSecond));
    std::tm local{};
    ::localtime_r(&seconds, &local);
    return static_cast<int64_t>(local.tm_gmtoff) * kMsPerSecond;
}

}  // namespace

DateTime::DateTime(int64_t ms) : ms_(ms) {
    Require(ms >= 0 && ms <= kMaxMs, "date");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   int millisecond) {
    Require(year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31,
            "date");
    year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                        std::chrono::day{static_cast<unsigned>(day)}};
    // The first check lets any day up to 31 through; this one knows month lengths and leap years
    // and rejects 30 February.
    Require(date.ok(), "day");
    Require(hour >= 0 && hour < 24 && minute >= 0 && minute < 60, "time");
    Require(second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000, "time");
    // sys_days counts from 1970, so that day gives 0 + 719162. A time of 01:02:03 adds 3723
    // seconds.
    int64_t days = sys_days{date}.time_since_epoch().count() + kDaysBeforeUnixEpoch;
    ms_ = days * kMsPerDay + ((hour * 60 + minute) * 60 + second) * kMsPerSecond + millisecond;
}

void DateTime::SetClock(Clock clock) {
    ClockHook() = std::move(clock);
}

system_clock::time_point DateTime::CurrentTime() {
    return ClockHook() ? ClockHook()() : system_clock::now();
}

DateTime DateTime::FromUnixTimeUtc(int64_t unixMilliseconds) {
    return DateTime(kDaysBeforeUnixEpoch * kMsPerDay + unixMilliseconds);
}

DateTime DateTime::FromUnixTimeLocal(int64_t unixMilliseconds) {
    // With an offset of two hours, Unix time 0 reads as 02:00 on 1970-01-01.
    return FromUnixTimeUtc(unixMilliseconds + LocalUtcOffsetMs(unixMilliseconds));
}

int64_t DateTime::ToUnixTimeLocal() const {
    int64_t wall = ms_ - kDaysBeforeUnixEpoch * kMsPerDay;
    // The offsets a day either side differ only around a change of the zone's offset.
    int64_t before = wall - LocalUtcOffsetMs(wall - kMsPerDay);
    int64_t after = wall - LocalUtcOffsetMs(wall + kMsPerDay);
    auto shows = [wall](int64_t unix) { return unix + LocalUtcOffsetMs(unix) == wall; };
    if (shows(before) || !shows(after)) return before;
    return after;
}

DateTime DateTime::Now() {
    // floor rather than a cast, so instants before 1970 also round to the earlier millisecond.
    return FromUnixTimeLocal(floor<milliseconds>(CurrentTime().time_since_epoch()).count());
}

DateTime DateTime::UtcNow() {
    return FromUnixTimeUtc(floor<milliseconds>(CurrentTime().time_since_epoch()).count());
}

year_month_day DateTime::Date() const {
    return year_month_day{sys_days{days{DayNumber() - kDaysBeforeUnixEpoch}}};
}

int DateTime::Year() const {
    return static_cast<int>(Date().year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(Date().month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(Date().day()));
}
int DateTime::Hour() const {
    return static_cast<int>(ms_ % kMsPerDay / 3'600'000);
}
// The remainder drops whole hours, days included, as a day is an exact number of hours: 3,723,000
// ms leaves 123,000, which is minute 2.
int DateTime::Minute() const {
    return static_cast<int>(ms_ % 3'600'000 / 60'000);
}
int DateTime::Second() const {
    return static_cast<int>(ms_ % 60'000 / kMsPerSecond);
}
int DateTime::Millisecond() const {
    return static_cast<int>(ms_ % kMsPerSecond);
}

int DateTime::DayOfWeek() const {
    return static_cast<int>(
        weekday{sys_days{days{DayNumber() - kDaysBeforeUnixEpoch}}}.c_encoding());
}

int64_t DateTime::DayNumber() const {
    return ms_ / kMsPerDay;
}

DateTime DateTime::AddSeconds(double seconds) const {
    double ms = std::round(seconds * static_cast<double>(kMsPerSecond));
    // Checked while still a double, because converting an out-of-range value to int64_t is
    // undefined. NaN fails the comparison and throws too.
    Require(std::abs(ms) <= static_cast<double>(kMaxMs), "date");
    return AddMilliseconds(static_cast<int64_t>(ms));
}

DateTime DateTime::AddMilliseconds(int64_t milliseconds) const {
    // Compares with the room left on either side instead of adding first, so even extreme
    // arguments cannot overflow.
    Require(milliseconds <= kMaxMs - ms_ && milliseconds >= -ms_, "date");
    return DateTime(ms_ + milliseconds);
}

double DateTime::operator-(const DateTime& other) const {
    return static_cast<double>(ms_ - other.ms_) / static_cast<double>(kMsPerSecond);
}

// Milliseconds are cut off, not rounded, so unequal values can print alike.
std::string DateTime::ToString() const {
    year_month_day date = Date();
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       Hour(), Minute(), Second());
}

std::ostream& operator<<(std::ostream& out, const DateTime& value) {
    return out << value.ToString();
}

}  // namespace host
