#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace host {

// A calendar date and wall-clock time with millisecond precision, years 1 to 9999, without a
// time zone of its own: arithmetic is plain, so a daylight-saving change never enters it.
class DateTime {
  public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    DateTime() = default;  // 0001-01-01 00:00:00.000
    // Throws std::out_of_range for a field outside its calendar range.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int millisecond = 0);

    // The wall clock of the process time zone (TZ) and of UTC, read from the clock.
    static DateTime Now();
    static DateTime UtcNow();
    // The wall-clock reading at a Unix time in milliseconds, in the process time zone or in UTC.
    static DateTime FromUnixTimeLocal(int64_t unixMilliseconds);
    static DateTime FromUnixTimeUtc(int64_t unixMilliseconds);
    // The Unix time in milliseconds at which the process time zone's wall clock shows this
    // reading, by the zone's offset at that instant. A reading the clock skips when it goes
    // forward counts with the offset before the change; one it shows twice is its first showing.
    int64_t ToUnixTimeLocal() const;

    // Replaces the system clock, so tests can pin "now"; an empty function restores it.
    static void SetClock(Clock clock);
    static std::chrono::system_clock::time_point CurrentTime();

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfWeek() const;  // 0 is Sunday

    int64_t TotalMilliseconds() const { return ms_; }  // since 0001-01-01 00:00:00
    int64_t DayNumber() const;                         // whole days since 0001-01-01

    // Rounds to the nearest millisecond; throws std::out_of_range past the years 1 to 9999.
    DateTime AddSeconds(double seconds) const;
    DateTime AddMilliseconds(int64_t milliseconds) const;
    // The difference in seconds.
    double operator-(const DateTime& other) const;

    friend auto operator<=>(const DateTime&, const DateTime&) = default;

    std::string ToString() const;  // "yyyy-MM-dd HH:mm:ss"

  private:
    explicit DateTime(int64_t ms);
    std::chrono::year_month_day Date() const;

    int64_t ms_ = 0;
};

std::ostream& operator<<(std::ostream& out, const DateTime& value);

}  // namespace host
