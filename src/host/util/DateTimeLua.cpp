/*
 * Describes host::DateTime to scripts as a value class, by chaining the constructor call,
 * accessors, comparisons and text form onto one lua::ValueClass builder; the constructor and
 * AddSeconds go through LoggedExport under their script names.
 */
#include "host/util/DateTimeLua.h"

#include <optional>

#include "host/util/DateTime.h"
#include "host/util/LoggedExport.h"
#include "lua/ClassBuilder.h"

namespace host {

void RegisterDateTime(lua::State& s) {
    lua::ValueClass<DateTime>(s, "DateTime")
        .Factory(LoggedExport("DateTime.__call",
                              [](int year, int month, int day, std::optional<int> hour,
                                 std::optional<int> minute, std::optional<int> second) {
                                  // The time parts are optional, and each one left out counts as
                                  // 0: DateTime(y, m, d, 8) means 08:00:00 on that day, and
                                  // DateTime(y, m, d) means midnight.
                                  return DateTime(year, month, day, hour.value_or(0),
                                                  minute.value_or(0), second.value_or(0));
                              }))
        .Static("Now", &DateTime::Now)
        .Property("Year", &DateTime::Year)
        .Property("Month", &DateTime::Month)
        .Property("Day", &DateTime::Day)
        .Property("Hour", &DateTime::Hour)
        .Property("Minute", &DateTime::Minute)
        .Property("Second", &DateTime::Second)
        .Property("Millisecond", &DateTime::Millisecond)
        .Property("DayOfWeek", &DateTime::DayOfWeek)
        .Method("AddSeconds", LoggedExport("DateTime.AddSeconds", &DateTime::AddSeconds))
        .Equality()
        .Meta("__lt", [](const DateTime& a, const DateTime& b) { return a < b; })
        .Meta("__le", [](const DateTime& a, const DateTime& b) { return a <= b; })
        .Meta("__sub", [](const DateTime& a, const DateTime& b) { return a - b; })
        .Meta("__tostring", &DateTime::ToString);
}

}  // namespace host
