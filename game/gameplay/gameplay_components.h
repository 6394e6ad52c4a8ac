#pragma once
// Registration of the factory floor's component types, one function per folder.
namespace game {

void RegisterProductionComponents();
void RegisterCarryComponents();
void RegisterEconomyComponents();
void RegisterWorkerComponents();

}  // namespace game
