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
  intervalTime_ = intervalTimeBetweenRestart;
  position_ = object->Position();
}

void Cloud::OnFrame() {
  intervalTime_ -= Time::Delta();
  if (intervalTime_ > 0) return;
  time += Time::Delta();
  if (time <= delay) return;

  position_.x += speed * Time::Delta();
  if (speed < 0 && position_.x < leftSide) RestartAt(rightSide);
  if (speed > 0 && position_.x > rightSide) RestartAt(leftSide);
  object->SetPosition(position_);
}

void Cloud::RestartAt(float x) {
  position_.x = x;
  time = 0;
  intervalTime_ = intervalTimeBetweenRestart;
}
