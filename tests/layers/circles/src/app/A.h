#pragma once
void A();
