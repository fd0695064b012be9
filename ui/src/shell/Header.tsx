import { useLayoutEffect, useRef } from 'preact/hooks';
import { identity } from '../platform/identity';
import { Icon } from './Icon';
import { fitHeaderTitle } from './phoneLayout';
import { otherTheme, type Theme } from './theme';

export interface HeaderActions {
  showBack: boolean;
  onBack: () => void;
  onToggleModules: () => void;
  sidebarFolded: boolean;
  onToggleSidebar: () => void;
  theme: Theme;
  onToggleTheme: () => void;
  onSettings: (() => void) | null;
  lockLabel: string;
  lockTooltip: string;
  onLock: () => void;
}

/** The title shrinks on phones until it fits its box; wider windows clear the settings. */
function useFittedTitle(phone: boolean) {
  const ref = useRef<HTMLHeadingElement>(null);
  useLayoutEffect(() => {
    const fit = () => {
      const el = ref.current;
      if (!el) return;
      el.style.fontSize = '';
      el.style.letterSpacing = '';
      if (!phone) return;
      fitHeaderTitle(({ fontSizePx, letterSpacingEm }) => {
        el.style.fontSize = `${fontSizePx}px`;
        el.style.letterSpacing = `${letterSpacingEm}em`;
        return el.scrollWidth <= el.clientWidth;
      });
    };
    fit();
    if (!phone) return;
    // A phone turned sideways keeps the phone layout but gives the title another box.
    window.addEventListener('resize', fit);
    window.addEventListener('orientationchange', fit);
    return () => {
      window.removeEventListener('resize', fit);
      window.removeEventListener('orientationchange', fit);
    };
  }, [phone]);
  return ref;
}

export function Header({ phone, actions }: { phone: boolean; actions?: HeaderActions }) {
  const title = useFittedTitle(phone);
  return (
    <header class="orvane-entete">
      <div class="orvane-entete-gauche">
        {actions?.showBack && (
          <button
            type="button"
            class="orvane-icone-bouton orvane-tablette-seul"
            aria-label="Retour"
            onClick={actions.onBack}
          >
            <Icon name="chevron-gauche" />
          </button>
        )}
        {actions && (
          <button
            type="button"
            class="orvane-icone-bouton orvane-sauf-bureau"
            aria-label="Menu principal"
            onClick={actions.onToggleModules}
          >
            <Icon name="menu" />
            <span class="orvane-libelle-bouton">Modules</span>
          </button>
        )}
        {actions && (
          <button
            type="button"
            class="orvane-bouton-texte orvane-bureau-seul"
            onClick={actions.onToggleSidebar}
          >
            {actions.sidebarFolded ? 'Afficher menu' : 'Masquer menu'}
          </button>
        )}
        <img
          class="orvane-icone-appli"
          src="/medias/logos/logo-sanctora-hdr.svg"
          alt=""
          width={32}
          height={32}
        />
        {!phone && (
          <img
            class="orvane-logo-editeur"
            src="/medias/logos/logo-orvane-editeur.svg"
            alt="ORVANE"
            height={22}
          />
        )}
        <h1 class="orvane-titre" ref={title}>
          {identity.nom}
        </h1>
      </div>
      {actions && (
        <div class="orvane-entete-droite">
          {!phone && (
            <button
              type="button"
              class="orvane-icone-bouton"
              aria-label="Changer de thème"
              onClick={actions.onToggleTheme}
            >
              <Icon name={`mode-${otherTheme(actions.theme)}`} />
            </button>
          )}
          {actions.onSettings && (
            <button
              type="button"
              class="orvane-icone-bouton"
              aria-label="Paramètres"
              onClick={actions.onSettings}
            >
              <Icon name="parametres" />
            </button>
          )}
          <button
            type="button"
            class="orvane-icone-bouton"
            aria-label={actions.lockLabel}
            title={actions.lockTooltip}
            onClick={actions.onLock}
          >
            <Icon name="cadenas" />
          </button>
        </div>
      )}
    </header>
  );
}
