; The instruments that every score draws on; docs/assets.md says how they are played.
;
; A heading gives an instrument's nature and the pitch and length that it has unless told otherwise. Its body starts
; with what NOTE sets and leaves its sound in aOut, at any level: the baker evens them out.

#define NOTE #
  iHz = p5
  iTone = p7
  iRate = p8
  iBright = 2 ^ (3 * iTone - 1.5)
  kHz expon p5, p3, p6
  kT line 0, p3, 1
#

#define PLAY #
  iIn = max(p9, 0.0003)
  iOut = max(p10, 0.012)
  iFit = min(1, 0.99 * p3 / (iIn + iOut))
  aFade linseg 0, iIn * iFit, 0.25, p3 - (iIn + iOut) * iFit, 0.25, iOut * iFit, 0
  outch p1, buthp(aOut, 24) * p4 * tablei:a(aFade, giSine, 1)
#

giSine ftgen 0, 0, 8192, 10, 1

; By letter: (none) a e i o u m h .
giFirstFormant  ftgen 0, 0, -9, -2, 0, 760, 520, 300, 500, 330, 260, 760, 400
giSecondFormant ftgen 0, 0, -9, -2, 0, 1200, 1850, 2300, 850, 720, 1000, 1300, 1400
giThirdFormant  ftgen 0, 0, -9, -2, 0, 2600, 2550, 3000, 2500, 2400, 2300, 2600, 2500
giVoiced        ftgen 0, 0, -9, -2, 0, 1, 0.9, 0.7, 0.9, 0.7, 0.4, 0, 0
giMouthOpen     ftgen 0, 0, -9, -2, 0, 1, 1, 1, 0.8, 0.45, 0.06, 1, 0.5
giBreathed      ftgen 0, 0, -9, -2, 0, 0, 0, 0, 0, 0, 0, 1, 0

opcode Audible, k, k
  kHz xin
  xout limit(kHz, 15, 15000)
endop

; Falls by 60 dB in the time given.
opcode Fall, a, i
  iSeconds xin
  xout expon:a(1, iSeconds, 0.001)
endop

; Rises until that share of the note, and falls for the rest.
opcode Swell, a, i
  iTop xin
  aRamp linseg 0, p3 * iTop, 0.25, p3 * (1 - iTop), 0.5
  aSine tablei aRamp, giSine, 1
  xout aSine * aSine
endop

; Drifts within -1..1.
opcode Wander, k, k
  kRate xin
  xout randomi:k(-1, 1, kRate, 3)
endop

opcode White, a, 0
  xout rand:a(1, random:i(0, 1), 1)
endop

opcode Band, a, akk
  aIn, kHz, kQ xin
  kHz Audible kHz
  xout butbp(aIn, kHz, min(kHz / kQ, 12000))
endop

opcode Low, a, ak
  aIn, kHz xin
  xout butlp(aIn, Audible(kHz))
endop

; These two are about as strong whatever their band.
opcode Noise, a, kk
  kHz, kQ xin
  aWhite White
  xout Low(Band(aWhite, kHz, kQ), kHz * 3) * sqrt(6000 * kQ / Audible(kHz))
endop

opcode LowNoise, a, k
  kHz xin
  aWhite White
  xout Low(aWhite, kHz) * sqrt(8000 / Audible(kHz))
endop

opcode Partial, a, kii
  kHz, iLevel, iSeconds xin
  xout poscil:a(kHz < 16000 ? iLevel : 0, Audible(kHz)) * Fall(iSeconds)
endop

opcode Saw, a, k
  kHz xin
  xout vco2(1, Audible(kHz), 0, 0, random:i(0, 1))
endop

; Lets each impulse die away in the time given.
opcode Linger, a, ai
  aIn, iSeconds xin
  xout biquad(aIn, 1, 0, 0, 1, -exp(-6.9 / (iSeconds * sr)), 0)
endop

; An envelope of little bursts at random, so many to the second, and most of them faint.
opcode Specks, a, ki
  kDensity, iSeconds xin
  aDust dust 1, kDensity
  xout Linger(aDust * aDust, iSeconds)
endop

; Bubbles, one at a time, within some octaves of a pitch. Each rises as it dies.
opcode Bubble, a, kki
  kDensity, kHz, iOctaves xin
  kAge init 9
  kOwn init 100
  kLevel init 0
  if kAge * kOwn > 70 && random:k(0, 1) < kDensity / kr then
    kAge = 0
    kOwn = kHz * 2 ^ random:k(-iOctaves, iOctaves)
    kLevel random 0.2, 1
  endif
  kAge += 1 / kr
  kCycles = min(kAge * kOwn, 200)
  xout poscil:a(interp(kLevel * exp(-kCycles / 16) * min(1, kAge / 0.002)), Audible(kOwn * (1 + kCycles / 60)))
endop

opcode Bubbles, a, kki
  kDensity, kHz, iOctaves xin
  aOne Bubble kDensity / 3, kHz, iOctaves
  aTwo Bubble kDensity / 3, kHz, iOctaves
  aThree Bubble kDensity / 3, kHz, iOctaves
  xout aOne + aTwo + aThree
endop

opcode Wood, a, ak
  aIn, kHz xin
  xout Band(aIn, kHz, 14) + Band(aIn, kHz * 1.62, 18) * 0.8 + Band(aIn, kHz * 2.71, 20) * 0.6 + Band(aIn, kHz * 4.3, 16) * 0.35
endop

; A throat and a mouth. Size 1 is a man's, and a child's is above it. Without letters it babbles.
opcode Voice, a, kiiiii
  kHz, iSize, iBreath, iRough, iLetters, iRate xin
  kTune init 1
  if iLetters == 0 then
    kLetter init 6
    kOpen init 0
    kLeft init 0
    kLeft -= iRate / kr
    if kLeft <= 0 then
      kOpen = 1 - kOpen
      kPause = random:k(0, 1) < 0.14 ? 1 : 0
      if kOpen == 1 then
        kLetter = int(random:k(1, 5.99))
        kLeft random 0.08, 0.22
        kTune = 2 ^ random:k(-0.17, 0.22)
      else
        kLetter = kPause == 1 ? 8 : int(random:k(6, 8.5))
        kLeft = 0.055 + kPause * 0.28
      endif
    endif
  else
    iCount = int(log10(iLetters)) + 1
    kPlace = int(min(line:k(0, p3, iCount), iCount - 1))
    kLetter = int(iLetters / 10 ^ kPlace) % 10
  endif
  kFirst = 400 + port(table:k(kLetter, giFirstFormant) - 400, 0.016)
  kSecond = 1200 + port(table:k(kLetter, giSecondFormant) - 1200, 0.02)
  kThird = 2500 + port(table:k(kLetter, giThirdFormant) - 2500, 0.02)
  kVoiced port table:k(kLetter, giVoiced), 0.008
  kBreathed port table:k(kLetter, giBreathed), 0.008
  kMouth port table:k(kLetter, giMouthOpen), 0.012

  ; The pitch rises with the breath behind it.
  kPitch = kHz * (1 + port(kTune - 1, 0.04)) * (0.9 + 0.1 * port(min(kVoiced * 2, 1), 0.015))
  kPitch *= 1 + 0.012 * Wander(9) + (0.006 + 0.05 * iRough) * Wander(90)
  aCords = tone(Saw(kPitch), 1800 * iSize) * (1 + iRough * poscil:a(0.7, kPitch / 2))
  aAir = Low(White(), 4500)
  aSource = aCords * interp(kVoiced) + aAir * interp(kVoiced * iBreath + kBreathed * 0.27)
  aUpper = Band(aSource, kSecond * iSize, 8) * 1.1 - Band(aSource, kThird * iSize, 11) * 0.7
  aMouth = Band(aSource, kFirst * iSize, 4.5) - aUpper * kMouth + Low(aSource, 300 * iSize) * 0.2
  xout aMouth * linseg:a(1, p3 * 0.72, 0.85, p3 * 0.28, 0)
endop

; For tunes

; Each tooth of its comb is off by an amount of its own.
instr musicbox ; struck 880 Hz 3 s
  kTooth = kHz * cent(15 * sin(round(12 * log2(iHz / 440)) * 78.233))
  iRing = p3 * limit((660 / iHz) ^ 0.4, 0.4, 1.1)
  aOut = Partial(kTooth, 1, iRing) + Partial(kTooth * 1.0032, 0.3, iRing * 0.8) + Partial(kTooth * 2, 0.09, iRing * 0.4)
  aOut += (Partial(kTooth * 6.267, 0.2, 0.35) + Partial(kTooth * 3.01, 0.05, 0.6)) * iBright
  aOut += Noise(3200, 2) * Fall(0.012) * 0.3 * iBright + Noise(420, 6) * Fall(0.07) * 0.15
endin

instr bell ; struck 330 Hz 5 s
  aOut = Partial(kHz * 0.5, 0.5, p3) + Partial(kHz, 0.8, p3 * 0.8) + Partial(kHz * 1.004, 0.4, p3 * 0.8)
  aOut += Partial(kHz * 1.19, 0.6, p3 * 0.6) + Partial(kHz * 1.5, 0.2, p3 * 0.4) + Partial(kHz * 2, 0.7, p3 * 0.5)
  aOut += (Partial(kHz * 2.52, 0.25, p3 * 0.3) + Partial(kHz * 3.01, 0.35, p3 * 0.25)) * iBright
  aOut += (Partial(kHz * 4.17, 0.25, p3 * 0.15) + Partial(kHz * 5.43, 0.15, p3 * 0.1)) * iBright
  aOut += Noise(kHz * 6, 1) * Fall(0.03) * 0.6
endin

instr chime ; struck 1320 Hz 2 s
  aOut = Partial(kHz, 1, p3) + Partial(kHz * 1.002, 0.4, p3)
  aOut += (Partial(kHz * 2.756, 0.25, p3 * 0.4) + Partial(kHz * 5.404, 0.08, p3 * 0.15)) * iBright
endin

instr pluck ; struck 220 Hz 1.6 s
  aOut = Low(Saw(kHz * (1 + 0.006 * expon:k(1, 0.1, 0.1))), kHz * (1.4 + 9 * iBright * expon:k(1, 0.35, 0.03))) * Fall(p3)
  aOut += Noise(260, 3) * Fall(0.05) * 0.3
endin

instr piano ; struck 262 Hz 3.5 s
  aStrings = Saw(kHz * 0.9985) + Saw(kHz * 1.002) * 0.55
  aOut = Low(aStrings, kHz * 1.6 + 1500 * iBright * expon:k(1, 1.2, 0.08)) * (Fall(p3) * 0.6 + Fall(0.7))
  aOut += LowNoise(350) * Fall(0.06) * 0.4
endin

instr drum ; struck 75 Hz 1.2 s
  kSkin = kHz * (1 + 0.35 * expon:k(1, 0.12, 0.05))
  aOut = Partial(kSkin, 1, p3) + Partial(kSkin * 1.59, 0.55, p3 * 0.5) + Partial(kSkin * 2.14, 0.4, p3 * 0.35)
  aOut += Partial(kSkin * 2.92, 0.25, p3 * 0.25) + LowNoise(900 * iBright) * Fall(0.08) * 0.7
endin

instr drone ; held 73.42 Hz 4 s
  aStrings = Saw(kHz * (1 + 0.002 * Wander(0.7))) + Saw(kHz * (1.004 + 0.002 * Wander(0.5))) * 0.45
  aStrings += Saw(kHz * (1.997 + 0.003 * Wander(0.4))) * 0.25
  kBow = 1 + 0.25 * Wander(0.35 * iRate)
  aOut = Low(aStrings, (kHz * 2 + 330) * iBright * kBow) + Band(aStrings, 290, 5) * 0.5 + Noise(1500, 1) * 0.008 * iBright
  aOut *= kBow
endin

instr bow ; held 440 Hz 1.5 s
  kVibrato = poscil:k(linseg:k(0, 0.5, 0.007), 5.4 * iRate) + 0.002 * Wander(12)
  aString = Saw(kHz * (1 + kVibrato)) + Noise(2800, 0.8) * 0.05
  aBody = Band(aString, 290, 4) + Band(aString, 520, 4) + Band(aString, 1150, 4) * 0.8 + Band(aString, 2700, 3) * 0.7
  aOut = Low(aBody + aString * 0.25, 3000 * iBright) * (1 + 0.12 * Wander(3)) * linseg:a(0, 0.06, 1)
endin

instr organ ; held 220 Hz 2 s
  aReeds = vco2(1, Audible(kHz), 2, 0.32) + Saw(kHz * 2.004) * 0.4 + Noise(1200, 1) * 0.03
  aOut = Low(aReeds, (kHz + 900) * iBright) * (1 + poscil:k(0.08, 4.2 * iRate) + 0.1 * Wander(0.8))
endin

instr flute ; held 587 Hz 1 s
  kBreathHz = Audible(kHz * (1 + poscil:k(linseg:k(0, 0.4, 0.005), 5 * iRate) + 0.002 * Wander(7)))
  aOut = poscil:a(1, kBreathHz) + poscil:a(0.18 * iBright, kBreathHz * 2) + poscil:a(0.08 * iBright, kBreathHz * 3)
  aOut = (aOut + Noise(kHz, 14) * 0.3 + Noise(kHz * 3, 1.5) * (0.04 + Fall(0.15) * 0.2)) * linseg:a(0, 0.04, 1)
endin

instr choir ; held 294 Hz 3 s
  aSingers = Saw(kHz * (1 + 0.007 * Wander(5))) + Saw(kHz * (1.005 + 0.007 * Wander(4))) + Saw(kHz * (0.995 + 0.007 * Wander(6)))
  aSingers += Noise(1500, 0.5) * 0.15
  aOut = Band(aSingers, 380 + 420 * iTone, 4) + Band(aSingers, 760 + 480 * iTone, 6) * 0.6 + Band(aSingers, 2800, 12) * 0.2 * iTone
  aOut *= linseg:a(0, 0.15, 1)
endin

instr shimmer ; held 880 Hz 3 s
  kGlass Audible kHz
  aOut = poscil:a(1, kGlass) + poscil:a(0.55, kGlass + 2.3 * iRate) + Noise(kGlass, 90) * 0.5
  aOut += poscil:a((0.12 + 0.1 * Wander(0.9)) * iBright, Audible(kGlass * 2.005))
  aOut += poscil:a((0.05 + 0.05 * Wander(1.3)) * iBright, Audible(kGlass * 2.99))
  aOut *= linseg:a(0, 0.12, 1)
endin

instr beep ; shaped 880 Hz 0.2 s
  kBeep = Audible(kHz * (1 + poscil:k(0.03 * (iRate - 1), 7)))
  aOut = Low(vco2(1, kBeep, 10), kBeep * (1 + 10 * iTone * iTone)) * linseg:a(0, 0.004, 1)
endin

; Blows

instr thud ; struck 70 Hz 0.4 s
  aOut = Partial(kHz * (1 + 1.1 * expon:k(1, 0.06, 0.03)), 1, p3) + Noise(kHz * 2.6, 1.5) * Fall(p3 * 0.55) * 0.9
  aOut += LowNoise(700 * iBright) * Fall(0.06) * 0.6 * iBright
endin

instr knock ; struck 210 Hz 0.25 s
  aOut = Partial(kHz, 1, p3 * 0.7) + Partial(kHz * 1.62, 0.8, p3 * 0.5) + Partial(kHz * 2.71, 0.6, p3 * 0.35)
  aOut += Partial(kHz * 4.3, 0.4 * iBright, p3 * 0.2) + Noise(kHz * 2, 1.2) * Fall(p3 * 0.4)
  aOut += Noise(2200 * iBright, 1) * Fall(0.014) * 0.9
endin

instr step ; struck 120 Hz 0.22 s
  aHeel = Partial(kHz * (1 + 0.5 * expon:k(1, 0.03, 0.05)), 0.8, 0.12) + Noise(kHz * 2.8, 2) * Fall(0.11)
  aHeel += Noise(1300 * iBright, 0.9) * Fall(0.04) * 0.35 * iBright
  aToe = Noise(kHz * 4, 1.5) * Fall(0.08) * 0.35 + Noise(2200 * iBright, 0.8) * Fall(0.12) * 0.1 * iBright
  aOut = aHeel * linseg:a(0, 0.002, 1) + delay(aToe, random:i(0.04, 0.06))
endin

instr click ; struck 1900 Hz 0.06 s
  aOut = Noise(kHz * iBright, 1.2) * Fall(0.012) + Partial(kHz, 0.6, p3 * 0.5) + Partial(kHz * 1.73, 0.4, p3 * 0.35)
  aOut += Partial(kHz * 0.31, 0.5, p3 * 0.7)
endin

instr clang ; struck 310 Hz 1.6 s
  aOut = Partial(kHz, 0.8, p3) + Partial(kHz * 1.012, 0.5, p3 * 0.9) + Partial(kHz * 1.47, 0.8, p3 * 0.7)
  aOut += Partial(kHz * 2.09, 0.7, p3 * 0.7) + Partial(kHz * 2.56, 0.6, p3 * 0.5) + Partial(kHz * 3.37, 0.5, p3 * 0.5)
  aHigh = Partial(kHz * 4.83, 0.4, p3 * 0.4) + Partial(kHz * 6.41, 0.35, p3 * 0.3) + Partial(kHz * 8.93, 0.25, p3 * 0.2)
  aOut += (aHigh + Noise(kHz * 7, 1) * (Fall(0.04) * 1.6 + Fall(p3 * 0.4) * 0.15)) * iBright
endin

instr glass ; struck 2100 Hz 0.7 s
  aOut = Partial(kHz, 1, p3) + Partial(kHz * 1.006, 0.5, p3 * 0.8) + Partial(kHz * 2.32, 0.5 * iBright, p3 * 0.5)
  aOut += Partial(kHz * 4.25, 0.25 * iBright, p3 * 0.25) + Noise(5000, 1) * Fall(0.006)
endin

instr shatter ; struck 2600 Hz 1.1 s
  kShards = 170 * iRate * (1 - kT) ^ 3 + 4
  aOut = Noise(kHz * iBright, 0.6) * Fall(0.16) * 1.3 + Noise(kHz / 7, 1.5) * Fall(0.09)
  aShards = Noise(kHz, 90) * Specks(kShards / 3, 0.12) + Noise(kHz * 1.53, 90) * Specks(kShards / 3, 0.1)
  aShards += Noise(kHz * 2.21, 90) * Specks(kShards / 3, 0.09) + Noise(kHz * 1.8, 1) * Specks(kShards, 0.012)
  aOut += aShards * 1.2 * (1 - kT)
endin

instr crack ; struck 1300 Hz 0.3 s
  aSplinters = Specks(260 * iRate * (1 - kT) ^ 4, 0.008) * (1 - kT) + Fall(0.035) * 1.3
  aOut = (Noise(kHz * iBright, 0.7) + Noise(kHz * 0.55, 7) * 0.7) * aSplinters + Partial(kHz / 7, 0.5, 0.08)
endin

instr slap ; struck 1100 Hz 0.15 s
  aOut = Noise(kHz * iBright, 0.8) * Fall(p3 * 0.5) + Noise(kHz / 4, 2) * Fall(p3 * 0.8) * 0.7
endin

instr boom ; struck 48 Hz 2.5 s
  aOut = Partial(kHz * (1 + 1.5 * expon:k(1, 0.2, 0.05)), 1, p3 * 0.7)
  aOut += LowNoise(kHz * (3 + 30 * iBright * expon:k(1, 0.5, 0.05))) * Fall(p3) * (1.5 + 0.6 * Wander(11))
  aOut = tanh(aOut * 1.3)
endin

instr pop ; struck 380 Hz 0.1 s
  aOut = Partial(kHz * (1 + 1.2 * kT), 1, p3) + Noise(kHz * 4 * iBright, 1) * Fall(0.01) * 0.7
endin

instr boing ; struck 160 Hz 0.8 s
  kWobble = poscil:k(0.22 * (1 - kT), 15 * iRate)
  aOut = Band(Saw(kHz * (1 + 0.25 * kT + kWobble * 0.5)), kHz * 3 * iBright * (1 + 2 * kWobble), 3) * Fall(p3 * 1.3)
endin

instr heart ; struck 55 Hz 0.6 s
  aBeat = (Partial(kHz * (1 + 0.7 * expon:k(1, 0.05, 0.05)), 1, 0.24) + Noise(kHz * 2.4 * iBright, 2) * Fall(0.15) * 0.6)
  aBeat *= linseg:a(0, 0.008, 1)
  aOut = aBeat + delay(aBeat, 0.24 / iRate) * 0.7
endin

; Things that rub and move

; Wood that sticks and slips: slowly it ticks, and quickly it sings.
instr creak ; shaped 480 Hz 0.9 s
  kSlips = iRate * (22 + 75 * sin($M_PI * kT ^ 1.4) ^ 2) * (1 + 0.3 * Wander(7) + 0.07 * Wander(60)) * kHz / iHz
  aSlips mpulse 1, 1 / max(kSlips, 2)
  aOut = Low(Wood(aSlips, kHz * (1 + 0.03 * Wander(3))), 3000 * iBright) * (1 + 0.4 * Wander(9))
  aOut *= linseg:a(0, p3 * 0.1, 1, p3 * 0.7, 0.9, p3 * 0.2, 0)
endin

instr squeak ; shaped 1300 Hz 0.3 s
  kSqueak = kHz * (0.85 + 0.25 * sin($M_PI * kT ^ 0.8) + 0.03 * Wander(35 * iRate))
  aOut = Low(Saw(kSqueak), kSqueak * 2.2 * iBright) * sqrt(Swell(0.35)) * (1 + 0.4 * Wander(70))
endin

instr scrape ; shaped 520 Hz 0.6 s
  aGrain = White() * (0.3 + Specks(240 * iRate, 0.012) * 1.5)
  aOut = Wood(aGrain, kHz * (1 + 0.06 * Wander(6))) + Band(aGrain, kHz * 4 * iBright, 1) * 0.13 + Low(aGrain, kHz * 0.5) * 0.6
  aOut = Low(aOut, kHz * 9 * iBright) * (1 + 0.35 * Wander(14 * iRate)) * linseg:a(0, p3 * 0.15, 1, p3 * 0.65, 0.9, p3 * 0.2, 0)
endin

instr rustle ; shaped 2400 Hz 0.5 s
  aFolds = Specks(130 * iRate, 0.02) * iTone * 2 + 0.25 + 0.2 * Wander(16 * iRate)
  aOut = Noise(kHz * iBright * (1 + 0.3 * Wander(11)), 0.7) * aFolds * Swell(0.35)
endin

instr tear ; shaped 1700 Hz 0.5 s
  aFibres = Specks(iRate * (220 + 700 * kT) * (1 + 0.6 * Wander(18)), 0.004)
  aOut = Noise(kHz * iBright * (0.7 + 0.8 * kT), 1) * aFibres * linseg:a(0, p3 * 0.1, 0.7, p3 * 0.8, 1, p3 * 0.1, 0)
endin

instr crunch ; shaped 1100 Hz 0.25 s
  aBits = Specks(420 * iRate * (1 - 0.7 * kT), 0.007)
  aOut = (Noise(kHz * iBright * (1 + 0.5 * Wander(60)), 1) + Noise(kHz / 4, 2) * 0.6) * aBits * sqrt(Swell(0.15))
endin

instr rattle ; shaped 900 Hz 0.7 s
  aHits mpulse random:k(0.3, 1), random:k(0.4, 1.6) / (22 * iRate)
  aWood = (Noise(kHz, 7) + Noise(kHz * 1.7, 7) * 0.7 + Noise(kHz * 3, 1) * 0.3) * Linger(aHits, 0.03)
  aTin = (Noise(kHz * 2.3, 70) + Noise(kHz * 3.7, 80) + Noise(kHz * 5.4, 80) * 0.7) * Linger(aHits, 0.13)
  aOut = (aWood * (1.1 - iTone) + aTin * iTone * iTone) * linseg:a(1, p3 * 0.7, 0.8, p3 * 0.3, 0)
endin

instr whoosh ; shaped 650 Hz 0.45 s
  aSwell Swell 0.55
  kSweep = kHz * (0.45 + 1.1 * k(aSwell))
  aOut = (Noise(kSweep, 2.2) + Noise(kSweep * 2.6, 1.5) * 0.3 * iBright) * aSwell
endin

instr flap ; shaped 420 Hz 0.8 s
  aBeat = 0.5 - 0.5 * cos(2 * $M_PI * sqrt(phasor:a(8 * iRate * (1 + 0.12 * Wander(4)))))
  aOut = (Noise(kHz * (0.6 + 0.8 * k(aBeat)), 1.2) + Noise(kHz * 5, 0.8) * 0.2 * iBright) * aBeat * aBeat * aBeat
  aOut *= linseg:a(1, p3 * 0.75, 0.9, p3 * 0.25, 0)
endin

instr spark ; shaped 3200 Hz 0.4 s
  kArc = limit(0.3 + 2 * Wander(28 * iRate), 0, 1)
  aOut = Noise(kHz * iBright, 0.6) * (Specks(150 * iRate, 0.004) * 2 + Fall(0.03) * 2)
  aOut += tanh(buthp(Saw(100 * (1 + 0.04 * Wander(50))), 900) * 4) * interp(kArc) * 0.5
  aOut *= sqrt(1.001 - min(kT, 1))
endin

; Wet things

instr drip ; struck 950 Hz 0.18 s
  aOut = Partial(kHz * (1 + 1.5 * kT), 1, p3) * linseg:a(0, 0.003, 1) + Noise(4200, 1) * Fall(0.005) * 0.4 * iBright
endin

instr splash ; struck 1500 Hz 1.1 s
  aSpray = Noise(kHz * iBright * (1.4 - 0.5 * kT), 0.6) * (0.5 + Specks(260, 0.012)) * Fall(p3) * linseg:a(0, 0.025, 1)
  aPlunge = Partial(kHz / 12 * (1 + 5 * kT), 0.7, 0.25) + LowNoise(kHz / 4) * Fall(0.2) * 0.6
  aOut = aSpray + aPlunge + Bubbles(70 * iRate * (1 - kT), kHz * 0.6, 1.1) * 0.3 * (1 - kT)
endin

instr splat ; struck 900 Hz 0.3 s
  kMud = kHz * (0.45 + 1.8 * expon:k(1, 0.09, 0.1))
  aOut = Noise(kMud * iBright, 2.2) * Fall(p3) * (0.6 + Specks(220, 0.008) * 1.5) + Partial(kHz / 8, 0.6, 0.1)
  aOut += Bubbles(70, kHz * 1.3, 0.8) * 0.25 * (1 - kT)
endin

instr squelch ; shaped 700 Hz 0.5 s
  aSuck = 0.2 + Specks(170 * iRate, 0.012) * 1.6
  kMud = kHz * 2 ^ (0.8 * Wander(13 * iRate) + 0.7 * kT - 0.3)
  aOut = (Noise(kMud, 7) + Noise(kMud * 2.4, 6) * 0.5 * iBright) * aSuck + Bubbles(50 * iRate, kHz * 0.8, 1) * 0.45
  aOut *= sqrt(Swell(0.3))
endin

instr gulp ; shaped 170 Hz 0.32 s
  kThroat = kHz * linseg:k(1.7, p3 * 0.3, 0.7, p3 * 0.15, 0.9, p3 * 0.55, 2.6)
  aTwice = linseg:a(0, p3 * 0.04, 0.8, p3 * 0.3, 0.05, p3 * 0.1, 0.05, p3 * 0.06, 1, p3 * 0.5, 0)
  aOut = (poscil:a(1, Audible(kThroat)) + Noise(kThroat * 3.2, 8) * 0.5 * iBright) * aTwice * aTwice
  aOut += Noise(1500, 3) * Fall(0.02) * 0.4
endin

instr bubbles ; held 480 Hz 1.5 s
  aOut = Bubbles(16 * iRate, kHz, 0.4 + iTone) + LowNoise(kHz / 3) * 0.03
endin

instr water ; held 1000 Hz 2 s
  aOut = Bubbles(260 * iRate, kHz, 1.2) + Bubbles(120 * iRate, kHz * 1.7, 0.9) * 0.5
  aOut += Noise(kHz * 1.8 * iBright, 0.6) * (0.3 + 0.12 * Wander(9))
endin

; Airs and engines

instr air ; held 220 Hz 4 s
  aOut = LowNoise(kHz * (1 + 0.15 * Wander(0.2 * iRate))) + Noise(kHz * 1.4, 12) * (0.2 + 0.15 * Wander(0.3 * iRate))
  aOut += Noise(kHz * 7, 0.6) * 0.035 * iBright
endin

instr wind ; held 420 Hz 4 s
  kGust = port(0.65 * Wander(0.33 * iRate) + 0.35 * Wander(1.1 * iRate), 0.12)
  kAir = kHz * 2 ^ (0.75 * kGust)
  aOut = Noise(kAir, 1.3) * 0.8 + LowNoise(kHz / 3) * 0.4 + (Noise(kAir * 1.35, 28) + Noise(kAir * 2.1, 35) * 0.45) * iTone * 1.6
  aOut *= 1 + 0.7 * kGust
endin

instr rain ; held 3000 Hz 4 s
  aOut = Noise(kHz * iBright, 0.5) * (0.3 + Specks(300 * iRate, 0.004)) + LowNoise(kHz / 6) * 0.18
  aOut += Bubbles(14 * iRate, kHz * 0.6, 0.8) * 0.14
endin

instr rumble ; held 75 Hz 2 s
  aOut = Low(LowNoise(kHz * 1.4), kHz * 3) * (1 + 0.5 * Wander(7 * iRate)) + Noise(kHz * 2.6, 1.5) * (0.35 + 0.25 * Wander(11 * iRate))
  aOut += Noise(kHz * 11, 1.2) * Specks(35 * iRate, 0.03) * iTone * 0.45
endin

instr fire ; held 2200 Hz 3 s
  aOut = LowNoise(kHz / 9 * (1 + 0.4 * Wander(5))) * (0.5 + 0.25 * Wander(8)) + Noise(kHz * 1.6, 0.7) * (0.04 + 0.03 * Wander(6))
  aOut += (Noise(kHz * (1 + 0.5 * Wander(30)), 1.2) * Specks(24 * iRate, 0.008) * 2 + Noise(kHz / 3, 4) * Specks(4 * iRate, 0.03)) * iBright
endin

instr hiss ; held 4200 Hz 1 s
  aOut = (Noise(kHz * iBright, 1.1) + Noise(kHz * 0.8, 9) * 0.3) * (1 + 0.15 * Wander(10 * iRate))
endin

instr static ; held 2300 Hz 1 s
  aOut = Noise(kHz * iBright, 0.4) * (0.8 + 0.2 * Wander(22 * iRate) + Specks(25 * iRate, 0.015) * 1.3)
  aOut += Band(Saw(50), 400, 1) * 0.22
endin

instr hum ; held 100 Hz 2 s
  aOut = poscil:a(1, kHz) + poscil:a(0.55 + 0.15 * Wander(0.6 * iRate), kHz * 2) + poscil:a(0.3, kHz * 3)
  aOut += Band(Saw(kHz), kHz * 9, 2) * iTone * iTone * 2 + LowNoise(kHz * 3) * 0.08
endin

instr buzz ; held 100 Hz 1 s
  aOut = Low(tanh(buthp(Saw(kHz), kHz * 5) * 5), 3600 * iBright) * (1 + 0.3 * Wander(19 * iRate))
  aOut += Noise(4000, 1) * Specks(18 * iRate, 0.005) * 0.8
endin

instr motor ; held 55 Hz 2 s
  kTurns = kHz * (1 + 0.012 * Wander(5 * iRate))
  aTurn Saw kTurns
  aOut = Low(aTurn, kTurns * 9 * iBright) + Noise(kTurns * 16, 1) * (1 + aTurn) * 0.45 * iBright
  aOut += poscil:a(0.12 * iTone, Audible(kTurns * 21))
endin

; Creatures

instr child ; shaped 330 Hz 0.5 s
  aOut Voice kHz * (1 + poscil:k(0.006, 6)), 1.32, 0.07, iTone ^ 4, p11, iRate
endin

instr woman ; shaped 220 Hz 0.7 s
  aOut Voice kHz * (1 + poscil:k(0.012, 5.4)), 1.16, 0.1, iTone ^ 4, p11, iRate
endin

instr oldman ; shaped 112 Hz 0.8 s
  aOut Voice kHz * (1 + poscil:k(0.028, 6.3)), 0.95, 0.12, 0.15 + 0.7 * iTone, p11, iRate * 0.85
endin

instr dog ; shaped 560 Hz 0.7 s
  aOut Voice kHz * (0.85 + 0.25 * sin($M_PI * kT ^ 0.7) + poscil:k(0.015, 8)), 1.25, 0.06, iTone ^ 3, p11, iRate
endin

instr bark ; shaped 340 Hz 0.2 s
  kYap = kHz * linseg:k(0.7, p3 * 0.2, 1.15, p3 * 0.8, 0.6)
  kJaw = linseg:k(0.6, p3 * 0.25, 1.2, p3 * 0.75, 0.55) * sqrt(iHz / 340)
  aThroat = Saw(kYap * (1 + 0.06 * Wander(150))) * (1 + poscil:a(iTone, kYap / 2)) + White() * (0.3 + iTone)
  aOut = tanh((Band(aThroat, 750 * kJaw, 3) + Band(aThroat, 1500 * kJaw, 4) * 0.8 + Band(aThroat, 2700, 5) * 0.25) * 2)
  aOut *= linseg:a(0, p3 * 0.08, 1, p3 * 0.35, 0.8, p3 * 0.57, 0)
endin

instr breath ; shaped 1100 Hz 0.9 s
  aOut = (Noise(kHz * 0.65, 3) * 0.7 + Noise(kHz * 1.25, 4) + Noise(kHz * 2.4, 4) * 0.45 * iBright) * Swell(0.4)
  aOut *= 1 + 0.15 * Wander(12 * iRate)
endin

; In through the nose, and out through the lips.
instr snore ; shaped 34 Hz 3 s
  aPalate = Linger(mpulse:a(1, 1 / (kHz * (0.8 + 0.9 * kT + 0.08 * Wander(20)))), 0.03)
  aIn = (Noise(kHz * 5, 3) + Noise(kHz * (13 + 9 * kT), 5) * 0.8 + Noise(1500, 4) * 0.25 * iBright) * (aPalate + 0.06)
  aOut = aIn * linseg:a(0, p3 * 0.3, 1, p3 * 0.12, 0.9, p3 * 0.06, 0, p3, 0)
  aOut += (Noise(1100 - 500 * kT, 2.5) + Noise(2300 - 900 * kT, 30) * 0.6) * linseg:a(0, p3 * 0.55, 0, p3 * 0.1, 0.11, p3 * 0.35, 0)
endin

instr growl ; shaped 68 Hz 1.2 s
  kThroat = kHz * (0.85 + 0.25 * sin($M_PI * kT) + 0.16 * Wander(45))
  aThroat = (Saw(kThroat) + White() * 0.5) * (1 + poscil:a(0.7, 24 * iRate * (1 + 0.25 * Wander(8))))
  kJaw = (0.75 + 0.4 * sin($M_PI * kT)) * (iHz / 68) ^ 0.4
  aOut = Band(aThroat, 430 * kJaw, 3) + Band(aThroat, 950 * kJaw, 4) * 0.8 + Band(aThroat, 2300 * kJaw, 5) * 0.3 * iBright
  aOut = tanh((aOut + Low(aThroat, 200) * 0.4) * (1 + 3 * iTone)) * sqrt(Swell(0.3))
endin

instr screech ; shaped 820 Hz 1 s
  kCry = kHz * (0.75 + 0.35 * sin($M_PI * kT ^ 0.55) + 0.025 * Wander(14 * iRate) + 0.05 * iTone * Wander(220))
  aThroat = (Saw(kCry) + Saw(kCry * 1.41) * 0.6) * (1 + poscil:a(iTone, 73)) + White() * 0.45
  aOut = Low(tanh((Band(aThroat, iHz * 1.5, 2) + Band(aThroat, iHz * 3.3, 3)) * 2.5), 5500) * sqrt(Swell(0.2))
endin

instr bird ; shaped 3000 Hz 0.6 s
  kChirp phasor 8 * iRate * (1 + 0.25 * Wander(3))
  kOwn samphold Wander(17), (kChirp < 0.05 ? 1 : 0)
  kSong = Audible(kHz * (1 + 0.14 * kOwn + (0.45 * kOwn - 0.2) * kChirp + poscil:k(0.05 * iTone, 55)))
  kBeak = kChirp < 0.65 ? sin($M_PI * kChirp / 0.65) ^ 2 : 0
  aOut = (poscil:a(1, kSong) + poscil:a(0.06, Audible(kSong * 2))) * interp(kBeak) * sqrt(Swell(0.4))
endin

instr crow ; shaped 430 Hz 0.38 s
  kCaw = kHz * (0.85 + 0.2 * sin($M_PI * kT ^ 0.6) + 0.05 * Wander(160))
  aThroat = Saw(kCaw) * (1 + poscil:a(0.9, 68 * iRate)) + White() * 0.4
  aOut = (Band(aThroat, iHz * 2.9, 4) + Band(aThroat, iHz * 4.1, 5) + Band(aThroat, iHz * 6.5, 6) * 0.4 * iBright) * sqrt(Swell(0.25))
endin

instr cluck ; shaped 370 Hz 0.13 s
  kCluck = kHz * (linseg:k(0.7, min(p3 * 0.2, 0.04), 1.25, p3 * 0.8, 0.9) + 0.04 * Wander(130))
  aThroat = Saw(kCluck) * (1 + poscil:a(iTone * 0.8, kCluck / 2)) + White() * 0.15
  aOut = Band(aThroat, iHz * linseg:k(1.3, p3 * 0.3, 2.4, p3 * 0.7, 1.7), 3.5) + Band(aThroat, iHz * 4.2, 5) * 0.6 * iBright
  aOut *= linseg:a(0, 0.006, 1, p3 * 0.55, 0.7, p3 * 0.4, 0)
endin

instr fly ; held 190 Hz 1.5 s
  kNear = Wander(1.7 * iRate)
  aWings = Saw(kHz * (1 + 0.09 * kNear + 0.025 * Wander(13 * iRate)))
  aOut = (Band(aWings, kHz * 3, 1) + Band(aWings, kHz * (9 + 3 * kNear), 2) * iBright) * (1 + 0.5 * kNear)
endin

instr cricket ; held 4300 Hz 2 s
  kChirp phasor 2.4 * iRate * (1 + 0.1 * Wander(1))
  kStroke = kChirp < 0.32 ? sin($M_PI * kChirp / 0.08) ^ 2 : 0
  aOut = (poscil:a(1, Audible(kHz * (1 - 0.05 * kChirp))) + Noise(kHz, 12) * iTone) * interp(kStroke)
endin

instr skitter ; held 2300 Hz 0.8 s
  aLegs mpulse random:k(0.2, 1), random:k(0.3, 1.7) / (30 * iRate)
  aOut = (Noise(kHz * (1 + 0.35 * Wander(40)), 5) + Noise(kHz / 3, 4) * (1 - iTone)) * Linger(aLegs, 0.014)
endin
