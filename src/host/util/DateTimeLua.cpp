#include "host/util/DateTimeLua.h"

#include <optional>

#include "host/util/DateTime.h"
#include "lua/ClassBuilder.h"
#include "lua/LoggedExport.h"

namespace host {

void RegisterDateTime(lua::State& s) {
    lua::ValueClass<DateTime>(s, "DateTime",
                              "A calendar date and wall-clock time, to the millisecond.")
        .Factory(lua::LoggedExport("DateTime.__call",
                                   [](int year, int month, int day, std::optional<int> hour,
                                      std::optional<int> minute, std::optional<int> second) {
                                       return DateTime(year, month, day, hour.value_or(0),
                                                       minute.value_or(0), second.value_or(0));
                                   }),
                 {"A date; the time defaults to 00:00:00. A field out of range raises an error.",
                  {"year", "month", "day", "hour", "minute", "second"}})
        .Static("Now", &DateTime::Now, "The local wall clock now.")
        .Property("Year", &DateTime::Year, "1 to 9999.")
        .Property("Month", &DateTime::Month, "1 to 12.")
        .Property("Day", &DateTime::Day, "Day of the month, from 1.")
        .Property("Hour", &DateTime::Hour, "0 to 23.")
        .Property("Minute", &DateTime::Minute, "0 to 59.")
        .Property("Second", &DateTime::Second, "0 to 59.")
        .Property("Millisecond", &DateTime::Millisecond, "0 to 999.")
        .Property("DayOfWeek", &DateTime::DayOfWeek, "0 for Sunday up to 6 for Saturday.")
        .Method("AddSeconds", lua::LoggedExport("DateTime.AddSeconds", &DateTime::AddSeconds),
                {"A new value that many seconds later (earlier when negative).", {"seconds"}})
        .Equality()
        .Meta("__lt", [](const DateTime& a, const DateTime& b) { return a < b; })
        .Meta("__le", [](const DateTime& a, const DateTime& b) { return a <= b; })
        .Meta("__sub", [](const DateTime& a, const DateTime& b) { return a - b; })
        .Meta("__tostring", &DateTime::ToString);
}

}  // namespace host
