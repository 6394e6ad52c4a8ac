// The browser's navigation backend: Recast and Detour from the navigation library's own wasm
// module, reached through its JS API. The page loads that library and sets
// globalThis.idleFactoryNavigation = { core } before the game starts. Meshes and crowds live
// on the JS side in handle tables; the C++ side (engine/nav/web) holds the handles. Vectors
// cross as float triples in the game's heap.
mergeInto(LibraryManager.library, {
  $IFNav: {
    meshes: [null],
    crowds: [null],
    core: function () {
      const lib = globalThis.idleFactoryNavigation;
      if (!lib || !lib.core) throw new Error('navigation library not loaded (idleFactoryNavigation)');
      return lib.core;
    },
    vec: function (ptr) {
      const i = ptr >> 2;
      return { x: HEAPF32[i], y: HEAPF32[i + 1], z: HEAPF32[i + 2] };
    },
    tuple: function (ptr) {
      const i = ptr >> 2;
      return [HEAPF32[i], HEAPF32[i + 1], HEAPF32[i + 2]];
    },
    put: function (ptr, v) {
      const i = ptr >> 2;
      HEAPF32[i] = v.x; HEAPF32[i + 1] = v.y; HEAPF32[i + 2] = v.z;
    },
    // The desktop crowd's agent settings; f holds radius, height, acceleration, top speed.
    agentParams: function (f) {
      const radius = f[0];
      return {
        radius, height: f[1], maxAcceleration: f[2], maxSpeed: f[3],
        collisionQueryRange: radius * 12, pathOptimizationRange: radius * 30,
        separationWeight: 2,
        // anticipate turns, obstacle avoidance, separation, visibility and topology optimisation
        updateFlags: 1 | 2 | 4 | 8 | 16,
        obstacleAvoidanceType: 0, queryFilterType: 0,
      };
    },
    store: function (table, value) {
      const free = table.indexOf(null, 1);
      if (free > 0) { table[free] = value; return free; }
      table.push(value);
      return table.length - 1;
    },
    // Nearest polygon within the box; Detour tests polygon bounds against the box, so the point
    // it finds can lie outside it, which counts as nothing found.
    nearest: function (query, filter, p, e) {
      const r = query.findNearestPoly(p, { halfExtents: e, filter });
      if (!r.success || r.nearestRef === 0) return null;
      const n = r.nearestPoint;
      if (Math.abs(n.x - p.x) > e.x || Math.abs(n.y - p.y) > e.y || Math.abs(n.z - p.z) > e.z)
        return null;
      return { ref: r.nearestRef, point: { x: n.x, y: n.y, z: n.z } };
    },
    // The same Recast stages, in the same order and with the same parameters, as the desktop
    // builder; returns { navMesh, polygonCount } or { error }.
    build: function (c, verts, tris, obstacles, cfg, shape) {
      const ctx = new c.RecastBuildContext();
      const made = [];
      const done = (result) => {
        // Freed last made first. (Indexed: emscripten's JS optimiser mangles destructuring loops.)
        for (let i = made.length - 1; i >= 0; --i) made[i][0](made[i][1]);
        ctx.destroy();
        return result;
      };
      const [cs, ch, slope, wHeight, wClimb, wRadius, maxEdge, maxError, minArea, mergeArea,
             nvp, detailDist, detailError] = cfg.params;
      const hf = c.allocHeightfield();
      made.push([c.freeHeightfield, hf]);
      if (!c.createHeightfield(ctx, hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cs, ch))
        return done({ error: 'height field failed' });
      const v = new c.VerticesArray(); v.copy(verts);
      const t = new c.TrianglesArray(); t.copy(tris);
      const nt = tris.length / 3;
      const areas = new c.TriangleAreasArray(); areas.resize(nt);
      made.push([(a) => a.destroy(), v], [(a) => a.destroy(), t], [(a) => a.destroy(), areas]);
      c.markWalkableTriangles(ctx, slope, v, verts.length / 3, t, nt, areas);
      if (!c.rasterizeTriangles(ctx, v, verts.length / 3, t, areas, nt, hf, wClimb))
        return done({ error: 'rasterisation failed' });
      c.filterLowHangingWalkableObstacles(ctx, wClimb, hf);
      c.filterLedgeSpans(ctx, wHeight, wClimb, hf);
      c.filterWalkableLowHeightSpans(ctx, wHeight, hf);
      const chf = c.allocCompactHeightfield();
      made.push([c.freeCompactHeightfield, chf]);
      if (!c.buildCompactHeightfield(ctx, wHeight, wClimb, hf, chf))
        return done({ error: 'compact height field failed' });
      for (let i = 0; i < obstacles.length; i += 6)
        c.markBoxArea(ctx, obstacles.slice(i, i + 3), obstacles.slice(i + 3, i + 6), 0, chf);
      if (!c.erodeWalkableArea(ctx, wRadius, chf)) return done({ error: 'erosion failed' });
      if (!c.buildDistanceField(ctx, chf)) return done({ error: 'distance field failed' });
      if (!c.buildRegions(ctx, chf, 0, minArea, mergeArea)) return done({ error: 'regions failed' });
      const contours = c.allocContourSet();
      made.push([c.freeContourSet, contours]);
      if (!c.buildContours(ctx, chf, maxError, maxEdge, contours, c.Recast.RC_CONTOUR_TESS_WALL_EDGES))
        return done({ error: 'contours failed' });
      const pm = c.allocPolyMesh();
      made.push([c.freePolyMesh, pm]);
      if (!c.buildPolyMesh(ctx, contours, nvp, pm)) return done({ error: 'polygon mesh failed' });
      const dm = c.allocPolyMeshDetail();
      made.push([c.freePolyMeshDetail, dm]);
      if (!c.buildPolyMeshDetail(ctx, pm, chf, detailDist, detailError, dm))
        return done({ error: 'detail mesh failed' });
      const polygonCount = pm.npolys();
      if (polygonCount === 0)
        return done({ error: 'nothing is walkable (floors too small or all covered)' });
      if (pm.nverts() >= 0xffff) return done({ error: 'level too large for one navigation tile' });
      for (let i = 0; i < polygonCount; ++i)
        pm.setFlags(i, pm.areas(i) === c.Recast.RC_WALKABLE_AREA ? 1 : 0);
      const params = new c.NavMeshCreateParams();
      params.setPolyMeshCreateParams(pm);
      params.setPolyMeshDetailCreateParams(dm);
      params.setWalkableHeight(shape.height);
      params.setWalkableRadius(shape.radius);
      params.setWalkableClimb(shape.climb);
      params.setCellSize(cs);
      params.setCellHeight(ch);
      params.setBuildBvTree(true);
      const data = c.createNavMeshData(params);
      params.destroy();
      if (!data.success) return done({ error: 'navigation data could not be made' });
      const navMesh = new c.NavMesh();
      if (!navMesh.initSolo(data.navMeshData)) {
        navMesh.destroy();
        return done({ error: 'navigation mesh init failed' });
      }
      return done({ navMesh, polygonCount });
    },
  },

  // Builds a mesh; returns its handle, or 0 with the reason written to error (size bytes).
  if_nav_build__deps: ['$IFNav'],
  if_nav_build: function (verts, nverts, tris, ntris, obstacles, nobstacles, params, ints,
                          shapePtr, polygonCount, error, errorSize) {
    let result;
    try {
      const c = IFNav.core();
      const f = (ptr, n) => Array.from(HEAPF32.subarray(ptr >> 2, (ptr >> 2) + n));
      const p = f(params, 19);
      const n = Array.from(HEAP32.subarray(ints >> 2, (ints >> 2) + 2));
      const s = f(shapePtr, 3);
      const cfg = { params: p.slice(0, 13), bmin: p.slice(13, 16), bmax: p.slice(16, 19),
                    width: n[0], height: n[1] };
      const tri = Array.from(HEAP32.subarray(tris >> 2, (tris >> 2) + ntris * 3));
      result = IFNav.build(c, f(verts, nverts * 3), tri, f(obstacles, nobstacles * 6), cfg,
                           { radius: s[0], height: s[1], climb: s[2] });
      if (!result.error) {
        const query = new c.NavMeshQuery(result.navMesh, { maxNodes: 4096 });
        query.defaultFilter.includeFlags = 1;
        query.defaultFilter.excludeFlags = 0;
        HEAP32[polygonCount >> 2] = result.polygonCount;
        return IFNav.store(IFNav.meshes, { navMesh: result.navMesh, query });
      }
    } catch (e) {
      result = { error: 'navigation library: ' + e.message };
    }
    stringToUTF8(result.error, error, errorSize);
    return 0;
  },

  // Loads a mesh from the bytes of a Detour tile (what the desktop bakes beside a scene);
  // returns its handle, or 0 with the reason written to error (size bytes).
  if_nav_load__deps: ['$IFNav'],
  if_nav_load: function (bytes, size, error, errorSize) {
    let why;
    try {
      const c = IFNav.core();
      const data = new c.UnsignedCharArray();
      data.copy(HEAPU8.slice(bytes, bytes + size));
      // As with a built mesh, the mesh takes the data over (it frees it with itself).
      const navMesh = new c.NavMesh();
      if (navMesh.initSolo(data)) {
        const query = new c.NavMeshQuery(navMesh, { maxNodes: 4096 });
        query.defaultFilter.includeFlags = 1;
        query.defaultFilter.excludeFlags = 0;
        return IFNav.store(IFNav.meshes, { navMesh, query });
      }
      navMesh.destroy();
      why = 'the mesh data does not load';
    } catch (e) {
      why = 'navigation library: ' + e.message;
    }
    stringToUTF8(why, error, errorSize);
    return 0;
  },

  if_nav_free_mesh__deps: ['$IFNav'],
  if_nav_free_mesh: function (mesh) {
    const m = IFNav.meshes[mesh];
    if (!m) return;
    m.query.destroy();
    m.navMesh.destroy();
    IFNav.meshes[mesh] = null;
  },

  // Nearest mesh point within the half extents; 1 and the point in out, else 0.
  if_nav_nearest__deps: ['$IFNav'],
  if_nav_nearest: function (mesh, pos, extents, out) {
    const m = IFNav.meshes[mesh];
    const hit = IFNav.nearest(m.query, m.query.defaultFilter, IFNav.vec(pos), IFNav.vec(extents));
    if (!hit) return 0;
    IFNav.put(out, hit.point);
    return 1;
  },

  // Corner points of the whole path (start and end included) into out, at most maxPoints;
  // returns their count, 0 when there is no complete path.
  if_nav_find_path__deps: ['$IFNav'],
  if_nav_find_path: function (mesh, from, to, extents, maxPolys, out, maxPoints) {
    const m = IFNav.meshes[mesh];
    const filter = m.query.defaultFilter;
    const e = IFNav.vec(extents);
    const a = IFNav.nearest(m.query, filter, IFNav.vec(from), e);
    const b = IFNav.nearest(m.query, filter, IFNav.vec(to), e);
    if (!a || !b) return 0;
    const path = m.query.findPath(a.ref, b.ref, a.point, b.point, { filter, maxPathPolys: maxPolys });
    const count = path.success ? path.polys.size : 0;
    // A partial path ends somewhere else than asked: no path rather than a wrong one.
    const complete = count > 0 && path.polys.get(count - 1) === b.ref;
    let written = 0;
    if (complete) {
      const straight = m.query.findStraightPath(a.point, b.point, path.polys,
                                                { maxStraightPathPoints: maxPoints });
      if (straight.success) {
        written = straight.straightPathCount;
        const pts = straight.straightPath;
        for (let i = 0; i < written * 3; ++i) HEAPF32[(out >> 2) + i] = pts.get(i);
        straight.straightPath.destroy();
        straight.straightPathFlags.destroy();
        straight.straightPathRefs.destroy();
      }
    }
    if (path.polys) path.polys.destroy();
    return written;
  },

  // A crowd over a mesh; returns its handle, 0 when init failed.
  if_nav_crowd_create__deps: ['$IFNav'],
  if_nav_crowd_create: function (mesh, maxAgents, maxAgentRadius) {
    const c = IFNav.core();
    const m = IFNav.meshes[mesh];
    try {
      const crowd = new c.Crowd(m.navMesh, { maxAgents, maxAgentRadius });
      crowd.getFilter(0).includeFlags = 1;
      return IFNav.store(IFNav.crowds, crowd);
    } catch (e) {
      return 0;
    }
  },

  if_nav_crowd_free__deps: ['$IFNav'],
  if_nav_crowd_free: function (crowd) {
    const cr = IFNav.crowds[crowd];
    if (!cr) return;
    cr.destroy();
    IFNav.crowds[crowd] = null;
  },

  // p: radius, height, acceleration, speed; returns the agent's slot or -1.
  if_nav_crowd_add__deps: ['$IFNav'],
  if_nav_crowd_add: function (crowd, pos, p) {
    const cr = IFNav.crowds[crowd];
    const f = HEAPF32.subarray(p >> 2, (p >> 2) + 4);
    const agent = cr.addAgent(IFNav.vec(pos), IFNav.agentParams(f));
    return agent && agent.agentIndex >= 0 ? agent.agentIndex : -1;
  },

  if_nav_crowd_remove__deps: ['$IFNav'],
  if_nav_crowd_remove: function (crowd, id) {
    IFNav.crowds[crowd].removeAgent(id);
  },

  if_nav_crowd_set_params__deps: ['$IFNav'],
  if_nav_crowd_set_params: function (crowd, id, p) {
    const cr = IFNav.crowds[crowd];
    const f = HEAPF32.subarray(p >> 2, (p >> 2) + 4);
    cr.getAgent(id).updateParameters(IFNav.agentParams(f));
  },

  // Asks the crowd's own planner for a path to the mesh point nearest to pos; 0 when there is
  // none within the half extents.
  if_nav_crowd_request__deps: ['$IFNav'],
  if_nav_crowd_request: function (crowd, id, pos, extents) {
    const cr = IFNav.crowds[crowd];
    const hit = IFNav.nearest(cr.navMeshQuery, cr.getFilter(0), IFNav.vec(pos), IFNav.vec(extents));
    if (!hit) return 0;
    return cr.raw.requestMoveTarget(id, hit.ref, [hit.point.x, hit.point.y, hit.point.z]) ? 1 : 0;
  },

  // Drops the move target and zeroes every velocity the crowd integrates.
  if_nav_crowd_stop__deps: ['$IFNav'],
  if_nav_crowd_stop: function (crowd, id, resetTarget) {
    const cr = IFNav.crowds[crowd];
    if (resetTarget) cr.raw.resetMoveTarget(id);
    const a = cr.raw.getEditableAgent(id);
    for (let i = 0; i < 3; ++i) { a.set_vel(i, 0); a.set_nvel(i, 0); a.set_dvel(i, 0); }
  },

  if_nav_crowd_teleport__deps: ['$IFNav'],
  if_nav_crowd_teleport: function (crowd, id, pos) {
    IFNav.crowds[crowd].getAgent(id).teleport(IFNav.vec(pos));
  },

  if_nav_crowd_update__deps: ['$IFNav'],
  if_nav_crowd_update: function (crowd, dt) {
    // One step of dt: the runtime owns the clock, the library's sub-stepping is not used.
    IFNav.crowds[crowd].update(dt);
  },

  // out: position (3), velocity (3), target position (3), target state, distance left through
  // the corners to the target.
  if_nav_crowd_agent__deps: ['$IFNav'],
  if_nav_crowd_agent: function (crowd, id, out) {
    const a = IFNav.crowds[crowd].raw.getAgent(id);
    const o = out >> 2;
    for (let i = 0; i < 3; ++i) {
      HEAPF32[o + i] = a.get_npos(i);
      HEAPF32[o + 3 + i] = a.get_vel(i);
      HEAPF32[o + 6 + i] = a.get_targetPos(i);
    }
    HEAPF32[o + 9] = a.get_targetState();
    const dist = (p, q) => Math.hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
    const pos = [a.get_npos(0), a.get_npos(1), a.get_npos(2)];
    const target = [a.get_targetPos(0), a.get_targetPos(1), a.get_targetPos(2)];
    const n = a.get_ncorners();
    let left = 0;
    if (n === 0) {
      left = dist(pos, target);
    } else {
      let prev = pos;
      for (let i = 0; i < n; ++i) {
        const corner = [a.get_cornerVerts(i * 3), a.get_cornerVerts(i * 3 + 1), a.get_cornerVerts(i * 3 + 2)];
        left += dist(prev, corner);
        prev = corner;
      }
      const DT_STRAIGHTPATH_END = 2;
      if (!(a.get_cornerFlags(n - 1) & DT_STRAIGHTPATH_END)) left += dist(prev, target);
    }
    HEAPF32[o + 10] = left;
  },

  if_nav_crowd_set_horizon__deps: ['$IFNav'],
  if_nav_crowd_set_horizon: function (crowd, seconds) {
    const cr = IFNav.crowds[crowd].raw;
    const DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS = 8;
    for (let i = 0; i < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS; ++i) {
      const params = cr.getObstacleAvoidanceParams(i);
      params.set_horizTime(seconds);
      cr.setObstacleAvoidanceParams(i, params);
    }
  },

  if_nav_crowd_horizon__deps: ['$IFNav'],
  if_nav_crowd_horizon: function (crowd) {
    return IFNav.crowds[crowd].raw.getObstacleAvoidanceParams(0).get_horizTime();
  },
});
