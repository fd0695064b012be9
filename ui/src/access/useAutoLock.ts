import { useEffect, useRef } from 'preact/hooks';
import { nowMs } from '../platform/clock';
import {
  backgroundDue,
  inactivityDue,
  INACTIVITY_CHECK_MS,
  MAIN_DEVICE_RULE,
  type AutoLockRule,
} from './session';

/**
 * While `active` (an account is current and unlocked): key and pointer presses count as
 * activity, a check every 15 s locks after the rule's limit without any, and a return from
 * the limit or more in the background locks too. Nothing listens while locked.
 */
export function useAutoLock(
  active: boolean,
  lock: (reason: string) => void,
  rule: AutoLockRule = MAIN_DEVICE_RULE,
): void {
  const lockRef = useRef(lock);
  lockRef.current = lock;
  const { limiteMs, raisonInactivite, raisonArrierePlan } = rule;

  useEffect(() => {
    if (!active) return;
    let lastActivity = nowMs();
    let hiddenSince: number | null = null;
    const onActivity = () => {
      lastActivity = nowMs();
    };
    const onVisibility = () => {
      if (document.visibilityState === 'hidden') {
        hiddenSince = nowMs();
      } else if (backgroundDue(hiddenSince, nowMs(), limiteMs)) {
        lockRef.current(raisonArrierePlan);
      } else {
        hiddenSince = null;
      }
    };
    const timer = setInterval(() => {
      if (inactivityDue(lastActivity, nowMs(), limiteMs)) lockRef.current(raisonInactivite);
    }, INACTIVITY_CHECK_MS);
    window.addEventListener('pointerdown', onActivity);
    window.addEventListener('keydown', onActivity);
    document.addEventListener('visibilitychange', onVisibility);
    return () => {
      clearInterval(timer);
      window.removeEventListener('pointerdown', onActivity);
      window.removeEventListener('keydown', onActivity);
      document.removeEventListener('visibilitychange', onVisibility);
    };
  }, [active, limiteMs, raisonInactivite, raisonArrierePlan]);
}
