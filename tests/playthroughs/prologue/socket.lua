-- The hint shows the plug pulled from its socket, and the socket in the room takes him to the television.
launch(function()
  route("0_00C_PrologueIntro", "StartPlaying")
  idle()
  tap(-12.8, -2.07)
  until_in("Subroom_TV", 20)
end)
