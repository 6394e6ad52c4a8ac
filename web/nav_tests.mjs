// Runs the navigation tests built for the browser (build/web-cmake/bin/nav_web_tests.cjs) under
// Node, on the navigation library's wasm build: node web/nav_tests.mjs TESTS.cjs [gtest flags].
import * as navigationCore from '@recast-navigation/core';
import navigationWasm from '@recast-navigation/wasm';
import path from 'node:path';
import { createRequire } from 'node:module';

await navigationCore.init(navigationWasm);
globalThis.idleFactoryNavigation = { core: navigationCore };
const createNavTests = createRequire(import.meta.url)(path.resolve(process.argv[2]));
await createNavTests({ arguments: process.argv.slice(3) });
