-- While the frog sits over its hole, the dog that flies down the shaft under it is kicked out, up over the field, and
-- sulks there; it is back in front of the ground once it is out.
route("3_03F_Fishing", "AfterStartScene")

idle()
expect(object("Glimkin").z, -3)
approach("Frog")
tap(10, 1.5)
until_playing("Glimkin", "hit", 20)
shot("the_kick")
until_playing("Glimkin", "angry_loop", 10)
shot("the_dog_sulks")
local dog = object("Glimkin")
expect(math.abs(dog.x - 6.5) < 0.3 and math.abs(dog.y - 11) < 0.3, true)
expect(dog.z, -3)
idle()
expect(object("Frog").state, "Idle")
expect(locked(), false)
