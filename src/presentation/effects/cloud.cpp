/*
 * Drifts an object sideways and, once it passes the limit it moves towards, puts it back at the
 * opposite one to wait before it sets off again.
 */
#include "presentation/effects/cloud.h"

#include "engine/world/describe.h"
#include "engine/world/time.h"

DESCRIBE(Cloud, Component) {
  FIELD(speed);
  FIELD(leftSide);
  FIELD(rightSide);
  FIELD(delay);
  FIELD(intervalTimeBetweenRestart);
  FIELD(time);
}

void Cloud::OnStart() {
  intervalTime = intervalTimeBetweenRestart;
  position = object->Position();
}

void Cloud::OnFrame() {
  // The two waits follow each other: an interval of 2 and a delay of 1 hold the cloud for about 3
  // seconds.
  intervalTime -= Time::Delta();
  if (intervalTime > 0) return;
  time += Time::Delta();
  if (time <= delay) return;

  position.x += speed * Time::Delta();
  if (speed < 0 && position.x < leftSide) RestartAt(rightSide);
  if (speed > 0 && position.x > rightSide) RestartAt(leftSide);
  object->SetPosition(position);
}

void Cloud::RestartAt(float x) {
  position.x = x;
  time = 0;
  intervalTime = intervalTimeBetweenRestart;
}
