#pragma once

namespace lua {
class State;
}

namespace host {

// Registers DateTime as a value type for scripts (global "DateTime"):
//   DateTime(year, month, day [, hour, minute, second])   a new value; fields out of range raise
//   DateTime.Now()                                        the local wall clock
//   Year Month Day Hour Minute Second Millisecond DayOfWeek (r; DayOfWeek 0 is Sunday)
//   d:AddSeconds(s)                                       a new value s seconds later
//   == < <= and tostring ("yyyy-MM-dd HH:mm:ss"); a - b gives the difference in seconds
void RegisterDateTime(lua::State& s);

}  // namespace host
