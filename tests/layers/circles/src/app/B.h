#pragma once
void B();
