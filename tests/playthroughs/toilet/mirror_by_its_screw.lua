-- The other way behind the mirror: he looks into it with the elbow still carried, and fits it on its screw there. The
-- bare screw will not turn.
local toilet = require("lib.toilet")

route("2_04_DeverurPuzzle", "CollectPipe")
visit("Mirror")
until_in("Subroom_Mirror"); idle()
shot("the_bare_screw")
tap("Pipe"); wait(1); idle()
expect(object("Pipe").state, 0)
expect(object("Pipe").pipeUsed, false)

use("Pipe", "Pipe")
wait_until(function() return object("Pipe").pipeUsed end, 2)
expect(carried(), {})
toilet.set_the_pipes()
wait(1.5); shot("the_pipes_set")
toilet.open_the_tap()
exit_to("3_00C_SewersIntro")
