-- One prefix for every line the sample game writes.
local log = {}

function log.info(text)
    print("[game] " .. text)
end

return log
