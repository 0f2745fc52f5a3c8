-- Steps that the toilet room's route and its other scripts share.
local toilet = {}

return toilet
