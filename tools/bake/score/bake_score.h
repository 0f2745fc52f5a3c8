#pragma once

class Job;

// "sounds/common.score" becomes "sounds/common/<clip>.wav". Only the clips that have changed are played again.
void BakeScore(Job& job);
